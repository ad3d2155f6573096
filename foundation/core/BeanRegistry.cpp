#include "foundation/core/BeanRegistry.h"

namespace kv {

// Every bean of the game, in bean order: the container starts them top to bottom (kinds are also
// sorted Module < Service < Repository < Controller, so a row in the wrong block still runs in its kind).
//
// To add a bean: write the class (derived from kv::Bean, KV_BEAN_CLASS in its body, KV_BEAN in its
// .cpp) and uncomment, or add, its row at its place below. Rows name classes; this file includes
// none of them, so any folder's beans can be listed here. A row whose class is not linked in logs
// "null instance: " and stops start-up at that bean.
const std::vector<BeanRow>& GameBeanTable() {
  using enum BeanKind;
  static const std::vector<BeanRow> table = {
      {Module, "AtlasPooler"},
      {Module, "KvSpritePooler"},

      {Service, "GoPooler"},
      {Service, "ImageLoaderService"},
      {Service, "SettingService"},
      {Service, "SoundService"},
      {Service, "StringBundleService"},
      {Service, "TimeService"},
      {Service, "RuleService"},
      {Service, "AccountService"},
      {Service, "AdsService"},
      {Service, "AnalyticsService"},
      {Service, "EnvironmentService"},
      {Service, "NativeService"},
      {Service, "OAuthService"},
      {Service, "KvHistoryService"},
      {Service, "KvAreaService"},
      {Service, "KvAreaGenerator"},
      {Service, "KvArtifactService"},
      {Service, "KvBuildingService"},
      {Service, "KvDropItemService"},
      {Service, "KvDropMaterialService"},
      {Service, "KvEnemyService"},
      {Service, "KvHeroService"},
      {Service, "KvItemService"},
      {Service, "KvMaterialService"},
      {Service, "KvNpcService"},
      {Service, "KvObjectService"},
      {Service, "KvPetService"},
      {Service, "KvQuestService"},
      {Service, "KvResourceService"},
      {Service, "KvRewardService"},
      {Service, "KvSkillService"},
      {Service, "KvPlayerService"},
      {Service, "KvScriptService"},
      {Service, "WorldSaveService"},
      {Service, "WorldService"},
      {Service, "KvMachine"},
      {Service, "KvWorldAlertBox"},
      {Service, "PzTubeService"},

      {Repository, "KvActionHistoryRepository"},
      {Repository, "KvPlayHistoryRepository"},
      {Repository, "KvPlaySummaryRepository"},
      {Repository, "KvAreaRepository"},
      {Repository, "KvArtifactRepository"},
      {Repository, "KvBuildingBpRepository"},
      {Repository, "KvBuildingRepository"},
      {Repository, "KvDropItemRepository"},
      {Repository, "KvDropMaterialRepository"},
      {Repository, "KvEnemyRepository"},
      {Repository, "KvHeroRepository"},
      {Repository, "KvItemRepository"},
      {Repository, "KvBagMaterialRepository"},
      {Repository, "KvChestMaterialRepository"},
      {Repository, "KvNpcRepository"},
      {Repository, "KvObjectRepository"},
      {Repository, "KvPetRepository"},
      {Repository, "KvQuestRepository"},
      {Repository, "KvResourceRepository"},
      {Repository, "KvPlayerRepository"},
      {Repository, "KvScriptLogRepository"},
      {Repository, "WorldRepository"},

      {Controller, "App"},
  };
  return table;
}

}  // namespace kv
