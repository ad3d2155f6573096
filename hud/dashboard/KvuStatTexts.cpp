/*
 * Turns stats, skill rows and pickaxe rows into coloured text for the popups. The item and skill
 * presenters fill a map from type to writer on first use, then look up the writer for what they
 * are given; the pickaxe presenter writes its two lines directly. Skill and pickaxe numbers are
 * compared with the level before to show growth. The skill writers take no row as argument: they
 * read the two row pointers that GetStatText sets just before it calls them.
 */
#include "hud/dashboard/KvuStatTexts.h"

#include <cmath>
#include <cstdio>

#include "foundation/core/Log.h"
#include "foundation/json/JsonRecord.h"
#include "foundation/math/KvUtil.h"
#include "foundation/strings/StringBundleService.h"
#include "foundation/strings/TextFormat.h"
#include "foundation/util/ColorUtil.h"
#include "model/item/KvItemDAO.h"
#include "model/item/KvItemService.h"
#include "model/rules/RuleCc.h"
#include "model/rules/RuleService.h"
#include "ui/menu/KvuMenu.h"

namespace kv {

namespace {
constexpr const char* kClose = "</color>";

// A float as a short text (six significant digits): 1.5 -> "1.5", 0.3 * 100 -> "30".
std::string FloatText(float v) {
  // "%g" needs at most 13 bytes for a float, sign, exponent and terminator included.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

// Without a string service the key itself becomes the text, and in the form with values those are
// left out.
std::string Localized(const StringBundleService* s, const std::string& key) { return s ? s->Get(key) : key; }
std::string Localized(const StringBundleService* s, const std::string& key, const std::vector<FormatArg>& values) {
  return s ? s->Format(s->Get(key), values) : key;
}
}  // namespace

KvuStatColors KvuStatColors::From(const KvuColorPalette& p) {
  KvuStatColors c;
  c.magic = p.GetItemTextHexColor(static_cast<int>(KvItemCategory::Magic));
  c.levelUp = p.GetColorLevelUpHexColor();
  // The index is the numeric value of KvItemCategory, the same one GetItemName uses to read the
  // array.
  for (int i = 0; i < 6; ++i) c.itemText[i] = p.GetItemTextHexColor(i);
  return c;
}

// 2.5 gives 2 and 3.5 gives 4, under the default floating-point rounding mode.
int KvuStatNumbers::Even(float v) { return static_cast<int>(std::nearbyint(v)); }
int KvuStatNumbers::Away(float v) { return KvUtil::Round(v); }
std::string KvuStatNumbers::Percent(float v) {
  return StringUtil::TrimFloat(FormatText("{0:F2}", {FormatArg(static_cast<double>(v) * 100)}));
}

// ---- stat lines

void KvuCommonStatPresenter::Ready() {
  // Runs once, on the first text asked for. The palette is read only here, so it must be set
  // before that; a later change has no effect on the colours.
  if (ready_) return;
  ready_ = true;
  BeanContainer::LazyDI(this);
  if (palette) colors_ = KvuStatColors::From(*palette);
  // These writers and the handlers built from them capture this, so they stay tied to this
  // object's address.
  auto integer = [this](const KvStat& s, std::string& out) { Integer(s, out); };
  auto percent = [this](const KvStat& s, std::string& out) { Percent(s, out); };
  // Reads s.cc without a test, so callers check it first. A fireRate of 0.25 is written as 25.
  auto chance = [this](const KvStat& s, std::string& out) {
    out += Localized(strings.get(), "stat.desc.Chance", {KvuStatNumbers::Even(s.cc->fireRate * 100)});
  };
  for (KvStatType t : {KvStatType::Life, KvStatType::PhysicalAttack, KvStatType::Defense, KvStatType::BonusSkill,
                       KvStatType::StaringWeapon, KvStatType::MagicBombBM})
    handlers_[t] = integer;
  // integer and chance are copied into the handler because they are locals of Ready; references to
  // them would dangle once it returns.
  for (KvStatType t : {KvStatType::FireAttack, KvStatType::LightningAttack})
    handlers_[t] = [integer, chance](const KvStat& s, std::string& out) {
      integer(s, out);
      out += " ";
      if (s.cc) chance(s, out);
    };
  // A cold stat without cc shows just its damage. With a duration of 1.5 and v1 of 0.3 the
  // sentence receives "1.5" and "30".
  handlers_[KvStatType::ColdAttack] = [this, integer, chance](const KvStat& s, std::string& out) {
    integer(s, out);
    if (!s.cc) return;
    out += " " + Localized(strings.get(), "stat.desc.Cold", {FloatText(s.cc->duration), FloatText(s.cc->v1 * 100)}) + " ";
    chance(s, out);
  };
  handlers_[KvStatType::PoisonAttack] = [this, integer, chance](const KvStat& s, std::string& out) {
    integer(s, out);
    if (!s.cc) return;
    out += " " + Localized(strings.get(), "stat.desc.Poison", {FloatText(s.cc->duration)}) + " ";
    chance(s, out);
  };
  // These types store fractions, so 0.2 is written as 20%.
  for (KvStatType t :
       {KvStatType::ItemAttackBoost, KvStatType::PhysicalResist, KvStatType::MagicResist,
        KvStatType::MagicDurationReduction, KvStatType::LifeStolenPerHit, KvStatType::CoolReduction,
        KvStatType::WalkBoost, KvStatType::DropBonus, KvStatType::ArtifactDropBonus, KvStatType::BonusChest,
        KvStatType::BonusBarrel, KvStatType::CircleSpeed, KvStatType::GhostDR, KvStatType::MeteorCR,
        KvStatType::BonusLifeLB, KvStatType::IcePillarCR, KvStatType::LightningStrikeCR, KvStatType::LightningShieldCR})
    handlers_[t] = percent;
  // The sentence takes its number from minV alone; neither maxV nor valuePrefix goes into it.
  handlers_[KvStatType::AttackBoostLessHp] = [this](const KvStat& s, std::string& out) {
    out += Localized(strings.get(), "stat.desc.AttackBoostLessHp", {KvuStatNumbers::Even(s.minV * 100)});
  };
  // minV carries a material code here, not an amount: 3 looks up "mat.name.3".
  handlers_[KvStatType::Potion] = [this](const KvStat& s, std::string& out) {
    out += L("mat.name." + std::to_string(KvuStatNumbers::Away(s.minV)));
  };
}

std::string KvuCommonStatPresenter::L(const std::string& key) const { return Localized(strings.get(), key); }

void KvuCommonStatPresenter::Integer(const KvStat& s, std::string& out) const {
  // The ends are compared after rounding, so 4.2 to 4.4 prints as "4", while 3 to 7 prints as
  // "3-7".
  const int a = KvuStatNumbers::Even(s.minV), b = KvuStatNumbers::Even(s.maxV);
  out += valuePrefix + (a == b ? std::to_string(a) : std::to_string(a) + "-" + std::to_string(b));
}

void KvuCommonStatPresenter::Percent(const KvStat& s, std::string& out) const {
  // The finished texts are compared, so ends that differ only beyond two decimals collapse into
  // one. 0.1 to 0.2 prints as "10-20%", with a single percent sign.
  const std::string a = KvuStatNumbers::Percent(s.minV), b = KvuStatNumbers::Percent(s.maxV);
  out += valuePrefix + (a == b ? a + "%" : a + "-" + b + "%");
}

std::string KvuCommonStatPresenter::GetItemName(const KvItemDAO* item) {
  if (!item) return {};
  Ready();
  const int category = static_cast<int>(item->category);
  // A tag opens and closes for the coloured categories alike: a name never carries a stray closing tag.
  const bool tinted = item->category == KvItemCategory::Magic || item->category == KvItemCategory::Rare ||
                      item->category == KvItemCategory::Unique || item->category == KvItemCategory::Set;
  std::string out;
  if (tinted) out += KvuStatNumbers::OpenTag(colors_.itemText[category]);
  out += L("item." + std::to_string(item->code) + ".name");
  if (tinted) out += kClose;
  return out;
}

std::string KvuCommonStatPresenter::GetText(const KvItemDAO& item) {
  // Must come before the itemService test, as the wiring is done in Ready.
  Ready();
  if (!itemService) return {};
  return GetText(itemService->CalculateStats(item));
}

std::string KvuCommonStatPresenter::GetText(const std::vector<KvStat>& stats) {
  Ready();
  std::string out;
  for (const KvStat& s : stats) {
    // Magic colours the whole line, name included; MagicBoosted opens its tag after the name and
    // colours the value alone.
    if (s.magic == KvStatMagicType::Magic) out += KvuStatNumbers::OpenTag(colors_.magic);
    out += titlePrefix + L("stat.name." + EnumName(s.type)) + " ";
    if (s.magic == KvStatMagicType::MagicBoosted) out += KvuStatNumbers::OpenTag(colors_.magic);
    // A type without a handler still gets its line, with the name and no value.
    if (auto it = handlers_.find(s.type); it != handlers_.end()) it->second(s, out);
    // One closing tag serves both cases above. A further magic type would need its own opening
    // tag, or this would close nothing.
    if (s.magic != KvStatMagicType::None) out += kClose;
    out += "\n";
  }
  return out;
}

// ---- skill texts

void KvuSkillStatPresenter::Ready() {
  if (ready_) return;
  ready_ = true;
  BeanContainer::LazyDI(this);
  if (palette) colors_ = KvuStatColors::From(*palette);
  auto& h = handlers_;
  // r and p are references to the member pointers, not copies of them. Both members are still null
  // here; each handler follows them when called and so sees the rows of the current GetStatText.
  // Plain pointer copies would stay null for good.
  const RuleSkill*& r = rule_;
  const RuleSkill*& p = rulePrev_;
  h[KvSkillType::Repeater] = [this, &r, &p](std::string& out) {
    out += Line("skill.stat.more.repeat", {Integer(p->v3, r->v3)});
    // The sign is turned for the "Down" texts: a stored -0.25 followed by -0.2 reads as 20% with
    // (-5%) behind it.
    out += Line("skill.stat.attackSpeedDown", {PercentValue(-p->v1, -r->v1)});
    out += Line("skill.stat.attackDown", {PercentValue(-p->v2, -r->v2)});
  };
  h[KvSkillType::MultiArrow] = [this, &r, &p](std::string& out) {
    out += Line("skill.stat.more.arrow", {Integer(p->v2, r->v2)});
    out += Line("skill.stat.attackSpeedDown", {PercentValue(-p->v1, -r->v1)});
  };
  h[KvSkillType::Ricochet] = [this, &r, &p](std::string& out) {
    out += Line("skill.stat.ricochet", {Integer(p->v3, r->v3)});
    out += Line("skill.stat.ricochet.damageDown", {PercentValue(-p->v2, -r->v2)});
  };
  h[KvSkillType::PiercingShot] = [this, &r, &p](std::string& out) {
    // Shares the ricochet text but takes its number from v1, where Ricochet uses v2.
    out += Line("skill.stat.ricochet.damageDown", {PercentValue(-p->v1, -r->v1)});
  };
  h[KvSkillType::UnitAttackBoost] = [this, &r, &p](std::string& out) {
    out += Line("skill.stat.attackUp", {PercentValue(p->v1, r->v1)});
  };
  h[KvSkillType::AttackSpeedUp] = [this, &r, &p](std::string& out) {
    out += Line("skill.stat.attackSpeedUp", {PercentValue(p->v1, r->v1)});
  };
  h[KvSkillType::HpBoost] = [this, &r, &p](std::string& out) {
    out += Line("skill.stat.lifeUp", {Integer(p->v1, r->v1)});
  };
  h[KvSkillType::ColdCircle] = [this](std::string& out) { CircleLines(out, true); };
  // Writes damage only, so it does not go through CircleLines, which adds a cc line.
  h[KvSkillType::FireCircle] = [this, &r, &p](std::string& out) {
    out += Line("skill.stat.magic.damage", {PercentValue(p->v1, r->v1)});
  };
  h[KvSkillType::LightningCircle] = [this](std::string& out) { CircleLines(out, false); };
  h[KvSkillType::PoisonCircle] = [this, &r, &p](std::string& out) {
    // A row without cc counts as a duration of 0, so gaining one at this level shows as growth
    // from 0.
    const float from = p->cc ? p->cc->duration : 0, to = r->cc ? r->cc->duration : 0;
    // Built by hand because this number is shown for the current level alone, without a growth
    // bracket.
    const std::string damage =
        KvuStatNumbers::OpenTag(colors_.magic) + std::to_string(KvuStatNumbers::Even(r->v1 * 100)) + "%" + kClose;
    out += Line("skill.stat.poison.damage", {Float(from, to), damage});
  };
  h[KvSkillType::Meteor] = [this, &r, &p](std::string& out) {
    out += Line("skill.stat.meteor", {Float(p->cool, r->cool)});
    out += Line("skill.stat.magic.damage", {PercentValue(p->v1, r->v1)});
  };
  h[KvSkillType::MagicBomb] = [this, &r, &p](std::string& out) {
    out += Line("skill.stat.magicbomb", {Float(p->cool, r->cool), Integer(p->v2, r->v2)});
    out += Line("skill.stat.magic.damage", {PercentValue(p->v1, r->v1)});
  };
  h[KvSkillType::LightningStrike] = [this, &r, &p](std::string& out) {
    // The cooldown line comes first, then the damage and cc lines shared with the circles.
    out += Line("skill.stat.lightningstrike", {Float(p->cool, r->cool)});
    CircleLines(out, false);
  };
  h[KvSkillType::LightningShield] = [this, &r, &p](std::string& out) {
    out += Line("skill.stat.lightningshield", {Float(p->cool, r->cool)});
    CircleLines(out, false);
  };
  h[KvSkillType::IcePillar] = [this, &r, &p](std::string& out) {
    out += Line("skill.stat.icepillar", {Float(p->cool, r->cool)});
    CircleLines(out, true);
  };
  h[KvSkillType::Ghost] = [this, &r, &p](std::string& out) {
    const float from = p->cc ? p->cc->duration : 0, to = r->cc ? r->cc->duration : 0;
    out += Line("skill.stat.ghost", {Float(p->cool, r->cool), Float(from, to)});
  };
  h[KvSkillType::BonusLife] = [this, &r, &p](std::string& out) {
    out += Line("skill.stat.bonuslife", {PercentValue(p->v1, r->v1)});
  };
}

void KvuSkillStatPresenter::CircleLines(std::string& out, bool cold) const {
  // Both pointers must be set, which holds for the handlers since GetStatText fills them before
  // the call.
  const RuleSkill& r = *rule_;
  const RuleSkill& p = *rulePrev_;
  // Stands in for a missing cc, so the lines below need no null checks. It has to outlive rc and
  // pc, which may refer to it.
  const RuleCc none;
  const RuleCc& rc = r.cc ? *r.cc : none;
  const RuleCc& pc = p.cc ? *p.cc : none;
  out += Line("skill.stat.magic.damage", {PercentValue(p.v1, r.v1)});
  if (cold)
    out += Line("skill.stat.cold",
                {PercentValue(pc.fireRate, rc.fireRate), Float(pc.duration, rc.duration), PercentValue(pc.v1, rc.v1)});
  else
    out += Line("skill.stat.cc.hurt", {PercentValue(pc.fireRate, rc.fireRate), Float(pc.duration, rc.duration)});
}

std::string KvuSkillStatPresenter::Line(const std::string& key, const std::vector<std::string>& values) const {
  // The values arrive as finished text, colour tags included, so the format only puts them in
  // place.
  std::vector<FormatArg> args(values.begin(), values.end());
  return Localized(strings.get(), key, args) + "\n";
}

std::string KvuSkillStatPresenter::Integer(float from, float to) const {
  const int a = KvuStatNumbers::Away(from), b = KvuStatNumbers::Away(to);
  const std::string plain = KvuStatNumbers::OpenTag(colors_.magic) + std::to_string(b) + kClose;
  // Growth is left out at level 1, before any row was chosen, and when both ends round to the same
  // number.
  if (!rule_ || rule_->level <= 1 || a == b) return plain;
  // The difference is taken between the rounded numbers, so it matches what is shown: 2 to 3 gives
  // 3 with (+1). A negative difference brings its own minus, hence the empty prefix.
  return FormatText("<color=\"{0}\">{1}</color><color=\"{2}\">({3}{4})</color>",
                    {colors_.magic, b, colors_.levelUp, b - a > 0 ? "+" : "", b - a});
}

std::string KvuSkillStatPresenter::PercentValue(float from, float to) const {
  // Scaled before rounding, so whole percents are compared: 0.101 and 0.104 both give 10 and show
  // no growth.
  const int a = KvuStatNumbers::Away(from * 100), b = KvuStatNumbers::Away(to * 100);
  if (!rule_ || rule_->level <= 1 || a == b) return FormatText("<color=\"{0}\">{1}%</color>", {colors_.magic, b});
  return FormatText("<color=\"{0}\">{1}%</color><color=\"{2}\">({3}{4}%)</color>",
                    {colors_.magic, b, colors_.levelUp, b - a > 0 ? "+" : "", b - a});
}

std::string KvuSkillStatPresenter::Float(float from, float to) const {
  // The tolerance scales with the larger value, which hides float noise. Two zeros also count as
  // same, because the test is "less or equal".
  const bool same = std::fabs(to - from) <= 1e-6f * std::max(std::fabs(to), std::fabs(from));
  if (!rule_ || rule_->level <= 1 || same)
    return FormatText("<color=\"{0}\">{1:F1}</color>", {colors_.magic, static_cast<double>(to)});
  // A drop keeps the levelUp colour too: a cooldown from 3 to 2.5 gives 2.5 with (-0.5).
  const float d = to - from;
  return FormatText("<color=\"{0}\">{1:F1}</color><color=\"{2}\">({3}{4:F1})</color>",
                    {colors_.magic, static_cast<double>(to), colors_.levelUp, d > 0 ? "+" : "", static_cast<double>(d)});
}

std::string KvuSkillStatPresenter::GetSkillName(int code, int level) {
  Ready();
  return Localized(strings.get(), "skill." + std::to_string(code) + ".name") + " Lv." + std::to_string(level);
}

std::string KvuSkillStatPresenter::GetStatText(int code, int level, bool withDescription) {
  Ready();
  if (!ruleService) return {};
  // The addresses of the service's rows are kept, not copies, and they stay set after the return.
  // Integer, PercentValue and Float therefore follow the level of the row shown last.
  rule_ = &ruleService->GetSkill(code, level);
  // Level 1 is compared with itself, so there is no lookup of level 0 and rulePrev_ is never null
  // in a handler.
  rulePrev_ = level > 1 ? &ruleService->GetSkill(code, level - 1) : rule_;
  std::string out;
  if (withDescription) out += Localized(strings.get(), "skill." + std::to_string(code) + ".desc") + "\n\n";
  // A skill type without a handler yields the description alone, or an empty text when none was
  // asked for.
  if (auto it = handlers_.find(rule_->type); it != handlers_.end()) it->second(out);
  return out;
}

// ---- pickaxe

std::string KvuPickaxeStatPresenter::GetText(int level) {
  // Same one-time setup as in the other presenters: the palette has to be set before the first
  // call.
  if (!ready_) {
    ready_ = true;
    BeanContainer::LazyDI(this);
    if (palette) colors_ = KvuStatColors::From(*palette);
  }
  if (!ruleService) return {};
  const RulePickaxe* next = ruleService->pickaxes.Find(level);
  if (!next) {
    log::error("No pickaxe row for level ", level);
    return {};
  }
  // The first level has nothing before it: it is compared with itself.
  const RulePickaxe* prev = level > 1 ? ruleService->pickaxes.Find(level - 1) : nullptr;
  // Also covers a gap in the table: without an earlier row the difference is 0 and the bracket is
  // left out.
  if (!prev) prev = next;
  const std::string open = KvuStatNumbers::OpenTag(colors_.magic);
  std::string out = Localized(strings.get(), "px.stat.more.drop") + " " + open + "+" + std::to_string(next->moreDrop) +
                    kClose + "\n";
  out += Localized(strings.get(), "px.stat.more.drop.rate") + " " + open + std::to_string(next->moreDropRate) + "%" + kClose;
  // Only a rise is shown: from 10 to 15 the line reads 15% (+5%), while an equal or lower rate
  // stands alone.
  if (const int d = next->moreDropRate - prev->moreDropRate; d > 0)
    out += " (" + open + "+" + std::to_string(d) + "%" + kClose + ")";
  out += "\n";
  return out;
}

}  // namespace kv
