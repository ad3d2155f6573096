/*
 * Builds small scenes from solid-colour sprites, tiles, lights, trails, particles and meshes,
 * renders them headlessly and compares single pixels or component state with values worked out by
 * hand. Each test creates its objects through the engine, sets public fields, then calls Capture,
 * mostly reading pixels at positions converted by PxX and PxY. The table-driven tests change one
 * scene case by case, so whatever one case leaves behind must be destroyed or overwritten by the
 * next. Sorting layers and lighting are global and are reset by the fixture, while the forced
 * geometry mode is put back by the test that uses it.
 */
#include "RenderFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;
using namespace rendertest;

namespace {

// Packed as ARGB with the alpha byte at FF, the layout MakeTexture expects. Being opaque, these
// colours reach the screen unblended and can be compared exactly.
constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGreen = 0xFF00FF00u, kWhite = 0xFFFFFFFFu;

// The size is in texels and 16 of them span one world unit, so 16 gives a 1 x 1 unit square and
// 160 one that fills the 10 unit width of the view.
SpritePtr Solid(uint32_t argb, int size = 16) {
  return Sprite::Whole(MakeTexture(size, size, std::vector<uint32_t>(static_cast<size_t>(size * size), argb)));
}

// Declared ahead because the mesh test uses it before its definition further down, in this same
// unnamed namespace.
std::shared_ptr<Texture> Quadrants();

// The renderer belongs to the new object, so the returned pointer is good only until that object
// is destroyed. Sprites made by later calls are enabled later, which decides ties in draw order.
SpriteRenderer* AddSprite(const char* name, SpritePtr s, Vec3 pos) {
  auto* go = GameObject::Create(name);
  go->transform().setLocalPosition(pos);
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = std::move(s);
  return r;
}

TEST_F(RenderTest, SortingLayerOrderQueueAndHeightDecideWhatIsOnTop) {
  // Definition order sets depth: the layer defined later is drawn on top, which is why order 0 in
  // "Front" beats order 99 in "Back".
  SortingLayers::Define("Back");
  SortingLayers::Define("Front");
  // A is red and B is blue, and B is made second. B therefore wins when all else is equal, and a
  // red result means that the key under test outranked the enable order.
  struct Case {
    const char* what;
    const char* layerA;
    int orderA, queueA;
    float yA;
    const char* layerB;
    int orderB, queueB;
    float yB;
    Rgb top;
  } cases[] = {
      {"later enabled wins a tie", "Back", 0, 3000, 7, "Back", 0, 3000, 7, {0, 0, 255}},
      {"sorting layer beats order", "Front", 0, 3000, 7, "Back", 99, 3000, 7, {255, 0, 0}},
      {"order in layer", "Back", 2, 3000, 7, "Back", 1, 3000, 7, {255, 0, 0}},
      {"render queue", "Back", 0, 3001, 7, "Back", 0, 3000, 7, {255, 0, 0}},
      {"lower on screen is in front", "Back", 0, 3000, 7.2f, "Back", 0, 3000, 7.1f, {0, 0, 255}},
  };
  for (auto& c : cases) {
    auto* a = AddSprite("A", Solid(kRed), {5, c.yA, 0});
    auto* b = AddSprite("B", Solid(kBlue), {5, c.yB, 0});
    a->setSortingLayerName(c.layerA);
    a->sortingOrder = c.orderA;
    a->material()->renderQueue = c.queueA;
    b->setSortingLayerName(c.layerB);
    b->sortingOrder = c.orderB;
    b->material()->renderQueue = c.queueB;
    auto f = Capture();
    // World y 7.05 falls on row 127. A sprite centred at 7 covers rows 120 to 135, and those at
    // 7.1 and 7.2 cover this row too, so both sprites compete for the pixel in each case.
    EXPECT_EQ(f->At(80, PxY(7.05f)), c.top) << c.what;
    // Both must be gone before the next capture, or the sprites of earlier cases would compete for
    // the same pixel.
    DestroyImmediate(&a->gameObject());
    DestroyImmediate(&b->gameObject());
  }
}

TEST_F(RenderTest, CameraMapsScreenAndWorldBothWays) {
  // 240 pixels over 15 units: 16 pixels a unit; the view centre at (5, 7.5).
  EXPECT_EQ(camera->WorldToScreenPoint({5, 7.5f, 0}), (Vec2{80, 120}));
  // The origin is 5 units left of and 7.5 below the view centre: 80 - 5 * 16 = 0 and 120 - 7.5 *
  // 16 = 0. Screen points count y upwards from the bottom, whereas Frame::At counts from the top.
  EXPECT_EQ(camera->WorldToScreenPoint({0, 0, 0}), (Vec2{0, 0}));
  EXPECT_EQ(camera->ScreenToWorldPoint({160, 240}), (Vec3{10, 15, 0}));
  EXPECT_EQ(camera->halfExtents(), (Vec2{5, 7.5f}));
  // A parent (the shake anchor) moves the view; a smaller size zooms in.
  auto* anchor = GameObject::Create("Anchor");
  anchor->transform().setLocalPosition({1, -1, 0});
  // With false the camera keeps its local position (5, 7.5), so the anchor's (1, -1) shifts its
  // world position to (6, 6.5).
  camera->transform().SetParent(&anchor->transform(), false);
  // Now 240 pixels span 7.5 units, or 32 pixels a unit, so a point one unit right of the centre
  // lands at 80 + 32 = 112.
  camera->orthographicSize = 3.75f;
  EXPECT_EQ(camera->WorldToScreenPoint({6, 6.5f, 0}), (Vec2{80, 120}));
  EXPECT_EQ(camera->WorldToScreenPoint({7, 6.5f, 0}), (Vec2{112, 120}));
  // This point maps to x = 80 + (2.25 - 6) * 32 = -40, left of the screen, so the round trip must
  // work without clamping to the view.
  Vec3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint({2.25f, 9.5f, 0}));
  EXPECT_NEAR(back.x, 2.25f, 1e-5f);
  EXPECT_NEAR(back.y, 9.5f, 1e-5f);
  // The background colour clears the frame.
  camera->backgroundColor = Color::FromBytes(10, 20, 30);
  EXPECT_EQ(Capture()->At(3, 3), (Rgb{10, 20, 30}));
}

TEST_F(RenderTest, TilemapCellsRowZeroAtTheBottomAnimatedTilesAndColliderTypes) {
  auto* map = GameObject::Create("Map")->AddComponent<Tilemap>();
  auto red = std::make_shared<Tile>(Solid(kRed), TileColliderType::Grid);
  auto blue = std::make_shared<Tile>(Solid(kBlue), TileColliderType::None);
  uint64_t v0 = map->version();
  map->SetTile({0, 0, 0}, red);
  map->SetTile({9, 14, 0}, blue);
  EXPECT_GT(map->version(), v0);
  EXPECT_EQ(map->GetColliderType({0, 0, 0}), TileColliderType::Grid);
  EXPECT_EQ(map->GetColliderType({9, 14, 0}), TileColliderType::None);
  EXPECT_EQ(map->GetColliderType({3, 3, 0}), TileColliderType::None);
  // The bounds run from the lowest occupied cell to one past the highest, so cells (0, 0) and (9,
  // 14) give 10 columns and 15 rows.
  EXPECT_EQ(map->cellBounds(), (Rect{0, 0, 10, 15}));
  auto f = Capture();
  EXPECT_EQ(f->At(0, 239), (Rgb{255, 0, 0}));   // cell (0, 0): bottom-left
  EXPECT_EQ(f->At(15, 224), (Rgb{255, 0, 0}));
  EXPECT_EQ(f->At(16, 239), (Rgb{0, 0, 0}));
  EXPECT_EQ(f->At(159, 0), (Rgb{0, 0, 255}));   // cell (9, 14): top-right
  EXPECT_EQ(map->WorldToCell({9.5f, 14.2f, 0}), (Vec3Int{9, 14, 0}));
  EXPECT_EQ(map->GetCellCenterWorld({2, 3, 0}), (Vec3{2.5f, 3.5f, 0}));

  // Cells below and left of the origin are cells like any other.
  map->SetTile({-1, -2, 0}, red);
  EXPECT_EQ(map->GetColliderType({-1, -2, 0}), TileColliderType::Grid);
  // The same two numbers swapped: this catches a cell lookup that mixes up x and y or folds
  // negative coordinates together.
  EXPECT_FALSE(map->HasTile({-2, -1, 0}));
  // Columns -1 to 9 make 11 and rows -2 to 14 make 17.
  EXPECT_EQ(map->cellBounds(), (Rect{-1, -2, 11, 17}));
  // Setting a null tile empties the cell. After these two calls only the blue tile at (9, 14) is
  // left, hence the count of 1 below.
  map->SetTile({-1, -2, 0}, nullptr);
  map->SetTile({0, 0, 0}, nullptr);
  EXPECT_FALSE(map->HasTile({0, 0, 0}));
  EXPECT_EQ(Capture()->At(0, 239), (Rgb{0, 0, 0}));
  int count = 0;
  map->ForEachTile([&](Vec3Int, const TileData& d) { count += d.sprite != nullptr; });
  EXPECT_EQ(count, 1);
  map->ClearAllTiles();
  EXPECT_EQ(map->tileCount(), 0u);
  EXPECT_EQ(map->cellBounds().width, 0);

  // An animated tile: two frames at 2 frames a second from time 0.
  auto anim = std::make_shared<AnimatedTile>();
  anim->sprites = {Solid(kGreen), Solid(kWhite)};
  anim->speed = 2;
  map->SetTile({4, 4, 0}, anim);
  EXPECT_TRUE(map->IsAnimated({4, 4, 0}));
  std::vector<Rgb> seen;
  double start = Time::time();
  for (int i = 0; i < 4; ++i) {
    // Samples fall about 0.01, 0.51, 1.01 and 1.51 s after start, one in each half-second frame.
    // The clock is not at zero here, so the first sample may be green or white; the checks ask
    // only for two greens, a change after one frame and a repeat after two.
    runner->RunUntil([&] { return Time::time() - start >= 0.5 * i + 0.01; }, 100);
    seen.push_back(Capture()->At(PxX(4.5f), PxY(4.5f)));
  }
  int greens = 0;
  for (auto& c : seen) greens += c == Rgb{0, 255, 0};
  EXPECT_EQ(greens, 2);
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_EQ(seen[0], seen[2]);
}

TEST_F(RenderTest, RuleTileKeepsItsRulesAndShowsItsDefaultSprite) {
  auto rule = std::make_shared<RuleTile>();
  rule->defaultSprite = Solid(kBlue);
  RuleTile::TilingRule r;
  r.neighborPositions = {{0, 1, 0}, {-1, 0, 0}};
  r.neighbors = {RuleTile::kThis, RuleTile::kNotThis};
  r.sprites = {Solid(kRed)};
  r.output = RuleTile::OutputSprite::Animation;
  r.colliderType = TileColliderType::Grid;
  rule->rules.push_back(r);
  auto* map = GameObject::Create("Map")->AddComponent<Tilemap>();
  map->SetTile({1, 1, 0}, rule);
  // The rule carries a red sprite of its own, yet the cell reports the blue default.
  EXPECT_EQ(map->GetSprite({1, 1, 0}), rule->defaultSprite);
  EXPECT_EQ(rule->rules[0].output, RuleTile::OutputSprite::Animation);
}

TEST_F(RenderTest, LightCollidersCastShadowsAwayFromTheLight) {
  AddSprite("Floor", Solid(kWhite, 160), {5, 7.5f, 0});  // 10 x 10 units of white
  // With no ambient light, anything in shadow is exactly black, so the shadow can be tested for
  // equality.
  Lighting2D::ambientColor = Color::Black();
  auto* l = GameObject::Create("Light")->AddComponent<Light2D>();
  l->transform().setLocalPosition({5, 7.5f, 0});
  l->size = 4;
  auto* box = GameObject::Create("Box")->AddComponent<LightCollider2D>();
  box->transform().setLocalPosition({6.5f, 7.5f, 0});
  // The box spans x 6.25 to 6.75 and y 7 to 8, so it stands between the light at x 5 and the
  // sample at x 7. The sample at x 3 is equally far from the light with nothing in between.
  box->boxSize = {0.5f, 1};
  auto f = Capture();
  Rgb open = f->At(PxX(3), PxY(7.5f)), shadowed = f->At(PxX(7), PxY(7.5f));
  EXPECT_GT(open.sum(), 150);
  EXPECT_EQ(shadowed, (Rgb{0, 0, 0}));
  // Without occluders the same point is lit as brightly as its mirror image.
  box->setEnabled(false);
  auto g = Capture();
  // The two pixel centres lie 31.5 and 32.5 pixels from the light, so their brightness is close
  // but need not be equal.
  EXPECT_NEAR(g->At(PxX(7), PxY(7.5f)).sum(), open.sum(), 25);
  // A global light scales the ambient light: half of a white ambient.
  l->setEnabled(false);
  Lighting2D::ambientColor = Color::White();
  auto* global = GameObject::Create("Global")->AddComponent<Light2D>();
  global->lightType = Light2D::LightType::Global;
  global->color = {0.5f, 0.5f, 0.5f, 1};
  EXPECT_NEAR(Capture()->At(PxX(3), PxY(7.5f)).r, 128, 1);
}

TEST_F(RenderTest, MaterialColoursMultiplyAddAndGlowAboveOne) {
  auto* r = AddSprite("S", Solid(0xFF643219u, 32), {5, 7.5f, 0});  // (100, 50, 25)
  struct Case {
    bool unit;
    Color rendererColor, color, tint;
    float alpha;
    Rgb expect;
  } cases[] = {
      {false, Color::White(), Color::White(), {0, 0, 0, 1}, 1, {100, 50, 25}},
      {false, {0.5f, 1, 1, 1}, {1, 0.5f, 1, 1}, {0, 0, 0, 1}, 1, {50, 25, 25}},   // both multiply
      {true, {0, 0, 0, 1}, {1, 0.5f, 1, 1}, {0, 0, 0, 1}, 1, {100, 25, 25}},      // unit: renderer colour unused
      {true, Color::White(), Color::White(), {1, 1, 1, 1}, 1, {255, 255, 255}},  // a hit flash
      {true, Color::White(), {2, 2, 4, 1}, {0, 0, 0, 1}, 1, {200, 100, 100}},    // HDR glow
      {true, Color::White(), Color::White(), {0, 0, 0, 1}, 0.5f, {50, 25, 13}},  // half "_Alpha" over black
  };
  // Factors multiply the texel, "_Tint" is added and the result stops at 255. For the glow case,
  // (100, 50, 25) times (2, 2, 4) gives (200, 100, 100); in the last case half alpha over black
  // leaves 25 * 0.5 = 12.5, about 13.
  for (auto& c : cases) {
    auto m = c.unit ? Material::Unit() : Material::Sprite();
    m->SetColor("_Color", c.color);
    m->SetColor("_Tint", c.tint);
    m->SetFloat("_Alpha", c.alpha);
    r->setSharedMaterial(m);
    r->color = c.rendererColor;
    Rgb got = Capture()->At(80, 120);
    EXPECT_NEAR(got.r, c.expect.r, 2) << c.color.r << " " << c.tint.r << " " << c.alpha;
    EXPECT_NEAR(got.g, c.expect.g, 2) << c.color.g;
    EXPECT_NEAR(got.b, c.expect.b, 2) << c.color.b;
  }
}

TEST_F(RenderTest, ColourAdjustmentsFilterDesaturateAndExpose) {
  AddSprite("Red", Solid(0xFFC04020u, 160), {5, 7.5f, 0});
  struct Case {
    ColorAdjustments a;
    Rgb expect;
  } cases[] = {
      {{}, {0xC0, 0x40, 0x20}},
      {{true, 0, 0, {0.5f, 1, 1, 1}}, {0x60, 0x40, 0x20}},
      {{true, 0, 0, Color::White(), -100}, {89, 89, 89}},   // grey of the same luminance
      {{true, 1, 0, Color::White(), 0}, {255, 128, 64}},    // one stop brighter, clipped
      {{false, 1, 0, {0, 0, 0, 1}, -100}, {0xC0, 0x40, 0x20}},
  };
  // The sprite is (192, 64, 32). Its luminance is 0.2126 * 192 + 0.7152 * 64 + 0.0722 * 32, about
  // 89, and one stop doubles it to (384, 128, 64) with red clipped to 255. In the last case the
  // leading false switches off all the settings after it.
  for (auto& c : cases) {
    camera->colorAdjustments = c.a;
    // The 160 pixel sprite covers rows 40 to 199, so this pixel lies on its top row.
    Rgb got = Capture()->At(40, 40);
    EXPECT_NEAR(got.r, c.expect.r, 1);
    EXPECT_NEAR(got.g, c.expect.g, 1);
    EXPECT_NEAR(got.b, c.expect.b, 1);
  }
}

TEST_F(RenderTest, TrailDrawsBehindAMoverAndClearsAndExpires) {
  auto* go = GameObject::Create("Mover");
  auto* t = go->AddComponent<TrailRenderer>();
  t->time = 0.5f;
  t->startWidth = t->endWidth = 0.5f;
  t->endColor = Color::White();
  // The 21 steps take 0.35 s, less than the trail's 0.5 s, so the points laid around x = 5 are
  // still alive when the frame is checked.
  for (int i = 0; i <= 20; ++i) {
    go->transform().setLocalPosition({2 + i * 0.2f, 5, 0});
    runner->Step();
  }
  EXPECT_EQ(Capture()->At(PxX(5), PxY(5)), (Rgb{255, 255, 255}));
  t->Clear();
  // With emission off no new points are laid, so both the count and the pixel show the cleared
  // trail.
  t->emitting = false;
  EXPECT_EQ(t->positionCount(), 0u);
  EXPECT_EQ(Capture()->At(PxX(5), PxY(5)), (Rgb{0, 0, 0}));
  t->emitting = true;
  for (int i = 0; i < 5; ++i) {
    go->transform().setLocalPosition({2 + i * 0.2f, 5, 0});
    runner->Step();
  }
  EXPECT_GT(t->positionCount(), 0u);
  // At 60 steps a second this is about 0.67 s, longer than a point lives. One point may still
  // remain.
  runner->Step(40);  // standing still: points older than 0.5 s go
  EXPECT_LE(t->positionCount(), 1u);
}

TEST_F(RenderTest, ParticlesPlayStopRunTheirDurationAndSimulateAhead) {
  auto* go = GameObject::Create("Rain");
  go->transform().setLocalPosition({5, 10, 0});
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->rateOverTime = 60;
  ps->startLifetime = {1, 1};
  ps->startSpeed = {2, 2};
  ps->direction = -90;
  ps->spread = 0;
  ps->looping = false;
  ps->duration = 0.5f;
  auto* child = GameObject::Create("Splash", &go->transform())->AddComponent<ParticleSystem>();
  child->bursts = {{0.1f, 5}};
  child->rateOverTime = 0;

  // Playing the parent starts the child system too, as the next check shows.
  ps->Play();
  EXPECT_TRUE(child->isEmitting());
  runner->Step(30);  // 0.5 s: 30 particles emitted
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  EXPECT_EQ(child->particleCount(), 5);
  // Emission ends with the duration, but the system counts as playing while its particles live.
  // The last ones are born near 0.5 s and live 1 s, so the 61 steps below outlast them.
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  auto f = Capture();
  EXPECT_EQ(f->At(PxX(5), PxY(9.5f)), (Rgb{255, 255, 255}));  // falling below the emitter
  runner->Step(61);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());

  // Pre-warm: 3 s of a looping system at once, paused until played.
  ps->looping = true;
  ps->Clear();
  ps->Simulate(3);
  EXPECT_TRUE(ps->isPaused());
  // At 60 particles a second and a lifetime of 1 s, births and deaths balance at about 60 however
  // long the simulated time is.
  EXPECT_NEAR(ps->particleCount(), 60, 2);  // one second's worth are alive
  int before = ps->particleCount();
  runner->Step(5);
  EXPECT_EQ(ps->particleCount(), before);  // paused
  ps->Play();
  runner->Step(5);
  EXPECT_TRUE(ps->isEmitting());
  ps->Stop(true, true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(child->particleCount(), 0);

  // The same seed gives the same particles.
  auto* twin = GameObject::Create("Twin")->AddComponent<ParticleSystem>();
  auto* other = GameObject::Create("Other")->AddComponent<ParticleSystem>();
  for (auto* p : {twin, other}) {
    p->shape = ParticleSystem::Shape::Circle;
    p->startLifetime = {0.2f, 2};
    p->Simulate(1);
  }
  // Lifetimes vary between 0.2 and 2 s, so the number alive after 1 s depends on the random draws;
  // equal counts are expected because both systems draw the same sequence.
  EXPECT_EQ(twin->particleCount(), other->particleCount());
}

TEST_F(RenderTest, MeshDrawsItsTrianglesWithVertexColoursAndTexture) {
  auto* go = GameObject::Create("Mesh");
  go->transform().setLocalPosition({2, 2, 0});
  auto* mr = go->AddComponent<MeshRenderer>();
  mr->mesh = std::make_shared<Mesh>();
  // One 1 x 1 quad with the quadrant texture (v up: the green quadrant is at v 0).
  mr->mesh->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  // Each three indices form a triangle; the two share the diagonal from vertex 0 to vertex 2.
  mr->mesh->triangles = {0, 1, 2, 0, 2, 3};
  mr->mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  mr->mesh->colors.assign(4, Color::White());
  mr->material()->mainTexture = Quadrants();
  auto f = Capture();
  EXPECT_EQ(f->At(PxX(2.25f), PxY(2.75f)), (Rgb{255, 0, 0}));
  EXPECT_EQ(f->At(PxX(2.25f), PxY(2.25f)), (Rgb{0, 255, 0}));
  mr->mesh->colors.assign(4, Color{1, 0, 0, 1});
  EXPECT_EQ(Capture()->At(PxX(2.75f), PxY(2.25f)), (Rgb{255, 0, 0}));  // white x red
  // Index 9 is past the four vertices. The draw must report this through the error log, and Logs
  // has to exist before Capture for its callback to hear it.
  mr->mesh->triangles = {0, 1, 9};
  Logs logs;
  Capture();
  EXPECT_FALSE(logs.errors.empty());
}

// A 16 x 16 texture of four solid quadrants: red, blue on top; green, white below.
std::shared_ptr<Texture> Quadrants() {
  std::vector<uint32_t> px(256);
  // Row 0 is the top of the texture, so y below 8 is the upper half.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) px[y * 16 + x] = y < 8 ? (x < 8 ? kRed : kBlue) : (x < 8 ? kGreen : kWhite);
  return MakeTexture(16, 16, px);
}

TEST_F(RenderTest, FlipsScalesAndTurnsAgreeBlittedAndAsGeometry) {
  auto q = Sprite::Whole(Quadrants());
  struct Case {
    bool flipX, flipY;
    Vec3 scale;
    float turn;
    Rgb topLeft, bottomRight;
  } cases[] = {
      {false, false, {1, 1, 1}, 0, {255, 0, 0}, {255, 255, 255}},
      {true, false, {1, 1, 1}, 0, {0, 0, 255}, {0, 255, 0}},
      {false, true, {1, 1, 1}, 0, {0, 255, 0}, {0, 0, 255}},
      {false, false, {-1, 1, 1}, 0, {0, 0, 255}, {0, 255, 0}},   // a facing-left unit
      {true, false, {-1, 1, 1}, 0, {255, 0, 0}, {255, 255, 255}},
      {false, false, {2, 2, 1}, 0, {255, 0, 0}, {255, 255, 255}},
      {false, false, {1, 1, 1}, 90, {0, 0, 255}, {0, 255, 0}},    // counter-clockwise
      {false, false, {1, 1, 1}, 180, {255, 255, 255}, {255, 0, 0}},
  };
  // Each case runs through both drawing paths and must show the same corners, so a sign or
  // rotation error in just one of them is caught.
  for (bool geometry : {false, true}) {
    RenderPipeline::ForceGeometry(geometry);
    for (auto& c : cases) {
      auto* r = AddSprite("Q", q, {5, 7.5f, 0});
      r->flipX = c.flipX;
      r->flipY = c.flipY;
      r->transform().setLocalScale(c.scale);
      r->transform().setLocalRotation(c.turn);
      auto f = Capture();
      // At scale 1 the sprite is 16 pixels wide and k is 4, giving samples at 76 and 83, each
      // inside its quadrant; at scale 2, k is 8. The y scale is used because x is negative in the
      // mirrored cases. The -1 below is needed because the centre lies between pixels 79 and 80.
      int k = static_cast<int>(c.scale.y) * 4;  // a quarter of the drawn size, in pixels
      EXPECT_EQ(f->At(80 - k, 120 - k), c.topLeft) << geometry << " " << c.flipX << c.flipY << " " << c.turn;
      EXPECT_EQ(f->At(80 + k - 1, 120 + k - 1), c.bottomRight) << geometry << " " << c.flipX << c.flipY << " " << c.turn;
      DestroyImmediate(&r->gameObject());
    }
  }
  // The mode is static and would carry over into later tests. A failed EXPECT does not leave the
  // test, so this line is still reached.
  RenderPipeline::ForceGeometry(false);
}

}  // namespace
