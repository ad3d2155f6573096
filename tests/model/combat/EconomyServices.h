// The chest and bag, the artifact table and the player record services, wired by hand over one rule
// set and one world source: the base of the fixtures for the services built on them.
#pragma once
#include "model/artifact/KvArtifactService.h"
#include "model/material/KvMaterialService.h"
#include "model/player/KvPlayerService.h"
#include "model/rules/RuleService.h"

namespace kv::testing {

template <class Source>
class EconomyServices {
public:
  RuleService rules;
  Source source;
  KvChestMaterialRepository chest;
  KvBagMaterialRepository bag;
  KvMaterialService materials;
  KvArtifactRepository artifactRepo;
  KvArtifactService artifacts;
  KvPlayerRepository playerRepo;
  KvPlayerService players;

  EconomyServices() {
    materials.chestRepository.Set(&chest);
    materials.bagRepository.Set(&bag);
    materials.ruleService.Set(&rules);
    materials.worldService.Set({&source});
    artifacts.repository.Set(&artifactRepo);
    artifacts.worldService.Set({&source});
    artifacts.ruleService.Set(&rules);
    players.repository.Set(&playerRepo);
    players.worldService.Set({&source});
    players.ruleService.Set(&rules);
    players.materialService.Set(&materials);
    players.artifactService.Set(&artifacts);
  }
};

}  // namespace kv::testing
