// Enumerations stored in rule table cells (a member number or its exact name).
#pragma once
#include "foundation/json/JsonRecord.h"

namespace kv {

// Unit rows.
KV_ENUM(KvEnemyAIPattern, int, Default = 0, Dash = 1, Spawn = 2, Boss = 3, Hold = 4, Cannon = 5, BossHold = 6,
        MovingSpawn = 7, Mole = 8)
KV_ENUM(KvEnemyBodyType, int, Default = 0, Incorruptible = 1, Fly = 2)
KV_ENUM(KvNpcAIPattern, int, None = 0, Follow = 1, RandomWalk = 2)
KV_ENUM(KvObjectType, int, None = 0, Decoration = 1, Chest = 2, Frame = 3, Gate = 4, Waypoint = 5, Portal = 6,
        Trap = 7, LandSwitch = 8, Selection = 9)
KV_ENUM(KvObjectAIPattern, int, None = 0, Interval = 1, Disk = 2)

// World and economy rows. Weapons, Armors and Accessories are groups, for affix targets only.
KV_ENUM(KvItemType, int, None = 0, Weapons = 1, Bow = 2, Staff = 3, Sword = 4, Axe = 5, Armors = 6, Armor = 7,
        Helmet = 8, Shield = 9, Gloves = 10, Boots = 11, Accessories = 12, Amulet = 13, Ring = 14, Pickaxe = 15)
KV_ENUM(KvResourceCategory, int, None = 0, Nature = 1, Tile = 2, Key = 3, Book = 4, Artifact = 5, Scroll = 6,
        Tube = 7, Land = 8, PortalScroll = 9, Potion = 10)
KV_ENUM(KvMaterialDeco, int, None = 0, Light1 = 1, Light2 = 2)
KV_ENUM(KvArtifactCategory, int, None = 0, Rune = 1, Food = 2, Special = 3)
KV_ENUM(KvResourceType, int, None = 0, Material = 1, Item = 2, Artifact = 3, Pickaxe = 4, Building = 5, Skill = 6,
        ArtifactSlots = 10, RandomItem = 100, RandomWeapons = 101, RandomArmors = 102, RandomRing = 103,
        RandomAccessories = 104, RandomMaterial = 110, RandomArtifact = 120)
KV_ENUM(KvWeatherType, int, Normal = 0, Rain = 1, Snow = 2)
KV_ENUM(KvCreditType, int, Dev = 0, Thanks = 1)
KV_ENUM(RuleVariableKey, int, None = 0, InitDeck = 1)

// Script and quest rows.
KV_ENUM(ScriptType, int, Light = 0, Deep = 1, Job = 2, Event = 3, Quest = 4, Scroll = 5, Book = 6)
KV_ENUM(ScriptPriority, int, Lowest = 0, Lower = 1, Low = 2, Normal = 3, High = 4, Higher = 5, Highest = 6)
KV_ENUM(ScriptFireType, int, Normal = 0, Onetime = 1)
KV_ENUM(ScriptConditionType, int, None = 0, JobState = 1, TalkCount = 2, ScriptPlayCount = 3, QuestState = 4,
        SceneStart = 5, DayGE = 6, DayLE = 7, Before = 8, After = 9, Scroll = 10, Book = 11, NoBuilding = 12,
        NoAreaFlag = 13, DungeonClear = 14, ClearCountEq = 15, ClearCountGe = 16, HasBuilding = 17,
        NoActionHistory = 18, HasActionHistory = 19, HasLand = 20, HasNpc = 23, HasMaterial = 24,
        NoMaterial = 25, HasPet = 26, HasClearLog = 27, Manual = 28, PlayCountEq = 29, PlayCountGe = 30)
KV_ENUM(KvQuestReqType, int, None = 0, Material = 1, RescuePet = 2)
KV_ENUM(ScriptActionType, int, Talk = 0, GetReward = 1, NpcMenu = 2, SetPos = 3, ScreenCrop = 4, WalkTo = 5,
        CamTarget = 6, MoveArea = 7)
KV_ENUM(ScriptTalker, int, None = 0, System = 1, Hero = 2, Npc = 3)

}  // namespace kv
