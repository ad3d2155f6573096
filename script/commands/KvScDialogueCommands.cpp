/*
 * Turns dialogue blocks into coroutines that show text and suspend until the balloon, box, menu or
 * popup they started has finished. Registration binds a block class to its routine; the routine
 * builds the text from bundle keys, finds the speaking unit where there is one, and awaits the
 * presenter or view that shows it. Talk and SeqTalk fill placeholders through GetTalkMessage,
 * while menu entries, menu answers and the monologue use the plain texts. The routines hold only a
 * pointer to their block and some read it again after suspending, so the block has to outlive the
 * run.
 */
#include "script/commands/KvScDialogueCommands.h"

#include <random>

#include "foundation/core/Log.h"
#include "model/hero/KvHero.h"
#include "model/npc/KvNpc.h"
#include "model/rules/RuleService.h"
#include "presentation/decor/KvDcSupport.h"
#include "script/presenter/KvScriptPresenter.h"
#include "script/views/KvuInteractiveMenu.h"
#include "script/views/KvuMonologue.h"

namespace kv {

namespace {

// Bundle texts are format templates, so their literal braces are doubled ("{{hero.name}}"); a talk
// line takes no arguments: its braces are made single again.
std::string Text(const KvScriptPresenter& p, const std::string& key) {
  // Without a bundle the key itself becomes the text.
  std::string text = p.sb ? p.sb->Get(key) : key;
  for (const char* pair : {"{{", "}}"})
    for (size_t at = text.find(pair); at != std::string::npos; at = text.find(pair, at + 1)) text.erase(at, 1);
  return text;
}

// The search resumes behind the inserted text, so a replacement that contains the token is not
// expanded again. The token must not be empty, since an empty one matches at every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

std::string TrimSpace(const std::string& s) {
  const char* ws = " \t\r\n";
  const size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Needs a count of at least 1, because the distribution's bounds are inclusive: 3 lines give 0 to
// 2, while 0 lines would give the invalid range 0 to -1. The engine is static, so it is seeded
// once and later draws continue its sequence.
int DrawIndex(size_t count) {
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(engine);
}

// A random pick from no lines has nothing to show: the balloon would wait for a tap on nothing.
bool EmptyRandom(ScriptSequence sequence, const std::vector<std::string>& keys) {
  if (sequence != ScriptSequence::Random || !keys.empty()) return false;
  log::error("random talk without lines");
  return true;
}

engine::Routine PlayTalk(KvScriptPresenter* p, const KvScTalk* b) {
  if (EmptyRandom(b->sequence.value(), b->messages.value())) co_return;
  KvUnit* unit = p->FindTargetUnit(b->talker.value());
  if (!unit) {
    log::error("can not found talker: ", b->talker.value().ToString());
    co_return;
  }
  std::string text = GetTalkMessage(*p, b->talker.value(), b->sequence.value(), b->messages.value());
  engine::Routine talk = p->PlaySimpleTalk(unit, std::move(text));
  co_await talk;
}

// The speaker of a sequenced line; empty (with an error) when the index is outside the talkers.
KvUnitKey SeqTalker(const KvScriptPresenter& p, int no) {
  if (p.script.profile) {
    // Line numbers count from 0: with two talkers 0 and 1 are valid, while 2 or -1 falls through
    // to the error, as does a script without a profile.
    const std::vector<KvUnitKey>& talkers = p.script.profile->talkers.value();
    if (no >= 0 && static_cast<size_t>(no) < talkers.size()) return talkers[static_cast<size_t>(no)];
  }
  log::error("SeqTalk talker ", no, " is not in the script's talkers");
  return {};
}

// Speakers are resolved line by line as the talk proceeds. The first one that can't be found ends
// the whole sequence, after the earlier lines have already been shown.
engine::Routine PlaySeqTalk(KvScriptPresenter* p, const KvScSeqTalk* b) {
  for (const KvScSeqTalkData& line : b->messages.value()) {
    const KvUnitKey key = SeqTalker(*p, line.no);
    if (key.IsEmpty()) co_return;
    KvUnit* unit = p->FindTargetUnit(key);
    if (!unit) {
      log::error("can not found talker: ", key.ToString());
      co_return;
    }
    // A one-element list sends the line through GetTalkMessage, which fills the placeholders for
    // this line's own speaker.
    std::vector<std::string> one;
    one.push_back(line.message);
    std::string text = GetTalkMessage(*p, key, ScriptSequence::Sequential, one);
    engine::Routine talk = p->PlaySimpleTalk(unit, std::move(text));
    co_await talk;
  }
}

engine::Routine PlayMonologue(KvScriptPresenter* p, const KvScMonologue* b) {
  if (!p->monologueBox || EmptyRandom(b->sequence.value(), b->messages.value())) co_return;
  // There is no talker here, so the joined text goes straight to the box and tokens such as
  // {hero.name} are not replaced.
  std::string text = JoinTalkKeys(*p, b->sequence.value(), b->messages.value());
  engine::Routine play = p->monologueBox->Play(std::move(text), KvScriptPresenter::kMonologueSpeed);
  co_await play;
}

// The chosen number comes back through the shared int: the menu's callback writes it and the
// caller reads it once this routine has ended. Shared ownership keeps the target alive for as long
// as the callback exists.
engine::Routine ShowMenu(KvScriptPresenter* p, std::vector<KvuInteractiveMenu::Menu> menus,
                         std::shared_ptr<int> selected) {
  if (!p->menBox) co_return;
  std::function<void(int)> pick = [selected](int no) { *selected = no; };
  p->menBox->Display(menus, pick);
  engine::Routine wait = p->menBox->WaitForClose();
  co_await wait;
}

// Plays the answer to the chosen entry, once or, when recursive, again and again until the extra
// closing entry is picked.
engine::Routine PlayMenuTalk(KvScriptPresenter* p, const KvScMenuTalk* b) {
  const auto& items = b->menus.value();
  std::vector<KvuInteractiveMenu::Menu> menus;
  for (size_t i = 0; i < items.size(); ++i) menus.push_back({static_cast<int>(i), Text(*p, items[i].menu)});
  const bool recursive = b->recursive.value();
  // The closing entry takes the number after the last item: 3 items are numbered 0 to 2 and this
  // one 3. It has no answer in the item list, so the loop must test for it before indexing.
  if (recursive) menus.push_back({static_cast<int>(items.size()), Text(*p, "talk.menu.done")});
  while (true) {
    auto selected = std::make_shared<int>(0);
    engine::Routine menu = ShowMenu(p, menus, selected);
    co_await menu;
    if (recursive && *selected == static_cast<int>(items.size())) co_return;
    KvUnit* unit = p->FindTargetUnit(b->talker.value());
    if (!unit) {
      log::error("can not found talker: ", b->talker.value().ToString());
      co_return;
    }
    if (*selected < 0 || static_cast<size_t>(*selected) >= items.size()) co_return;
    // The menu list lives outside the loop, so the mark is still set when the menu is displayed in
    // the next round.
    menus[static_cast<size_t>(*selected)].visited = true;
    engine::Routine answer = p->PlaySimpleTalk(unit, Text(*p, items[static_cast<size_t>(*selected)].talk));
    co_await answer;
    if (!recursive) co_return;
  }
}

engine::Routine PlayMenuPopup(KvScriptPresenter* p, const KvScMenuPopup* b) {
  const auto& items = b->menus.value();
  std::vector<KvuInteractiveMenu::Menu> menus;
  for (size_t i = 0; i < items.size(); ++i) menus.push_back({static_cast<int>(i), Text(*p, items[i].menu)});
  auto selected = std::make_shared<int>(0);
  engine::Routine menu = ShowMenu(p, menus, selected);
  co_await menu;
  // The last entry only closes the menu, whatever its popup type: of 3 entries, 0 and 1 can open a
  // popup and 2 can't. The empty test has to come first, because size() - 1 would wrap to a huge
  // unsigned value for an empty list.
  if (items.empty() || *selected < 0 || static_cast<size_t>(*selected) >= items.size() - 1) co_return;
  const KvuPopupType type = items[static_cast<size_t>(*selected)].popupType;
  if (type == KvuPopupType::None) co_return;
  engine::Routine popup = dc::OpenPopupWait(type);
  co_await popup;
  co_await engine::WaitSeconds{0.25f};
}

}  // namespace

std::string JoinTalkKeys(const KvScriptPresenter& p, ScriptSequence sequence, const std::vector<std::string>& keys) {
  if (sequence == ScriptSequence::Sequential) {
    std::string joined;
    // Each text gets a line break and the trim drops the last one: "Hi" and "Bye" become
    // "Hi\nBye". A randomly drawn text is returned untrimmed.
    for (const std::string& key : keys) joined += Text(p, key) + "\n";
    return TrimSpace(joined);
  }
  if (sequence == ScriptSequence::Random) {
    if (keys.empty()) {
      log::error("random talk without lines");
      return "";
    }
    return Text(p, keys[static_cast<size_t>(DrawIndex(keys.size()))]);
  }
  return "";
}

std::string GetTalkMessage(const KvScriptPresenter& p, const KvUnitKey& talker, ScriptSequence sequence,
                           const std::vector<std::string>& keys) {
  std::string text = JoinTalkKeys(p, sequence, keys);
  KvHero* hero = p.world ? p.world->hero() : nullptr;
  // Text has already made the braces single. On a still doubled token this would match the inner
  // part and leave a pair of braces around the name. With no hero in the world, the bundle's
  // "hero.name" text stands in.
  ReplaceAll(text, "{hero.name}", hero ? hero->GetName() : Text(p, "hero.name"));
  KvUnit* unit = p.FindTargetUnit(talker);
  // The type test guards the static_cast; other units, or a missing one, skip the quest tokens.
  auto* npc = unit && unit->type() == KvUnitType::Npc ? static_cast<KvNpc*>(unit) : nullptr;
  if (npc && npc->quest) {
    auto* rules = BeanContainer::GetBean<RuleService>();
    const RuleQuest* rule = rules ? rules->quests.Find(npc->quest->code) : nullptr;
    if (rule && rule->type == KvQuestReqType::Material) {
      // For a material quest v1 completes the bundle key of the material's name and v2 is inserted
      // as the amount.
      ReplaceAll(text, "{mat.name}", Text(p, "mat.name." + rule->v1));
      ReplaceAll(text, "{amount}", rule->v2);
    }
  }
  return text;
}

void RegisterDialogueCommands(KvScriptPresenter& presenter) {
  // The handlers capture this raw pointer, so they must not be called after the presenter is gone.
  // Their static_casts rely on each handler receiving blocks of the class it is registered under.
  KvScriptPresenter* p = &presenter;
  p->RegisterHandler(KvScTalk::StaticClass(),
                     [p](const KvScBlock& b) { return PlayTalk(p, static_cast<const KvScTalk*>(&b)); });
  p->RegisterHandler(KvScSeqTalk::StaticClass(),
                     [p](const KvScBlock& b) { return PlaySeqTalk(p, static_cast<const KvScSeqTalk*>(&b)); });
  p->RegisterHandler(KvScMonologue::StaticClass(),
                     [p](const KvScBlock& b) { return PlayMonologue(p, static_cast<const KvScMonologue*>(&b)); });
  p->RegisterHandler(KvScMenuTalk::StaticClass(),
                     [p](const KvScBlock& b) { return PlayMenuTalk(p, static_cast<const KvScMenuTalk*>(&b)); });
  p->RegisterHandler(KvScMenuPopup::StaticClass(),
                     [p](const KvScBlock& b) { return PlayMenuPopup(p, static_cast<const KvScMenuPopup*>(&b)); });
}

}  // namespace kv
