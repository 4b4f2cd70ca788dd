/*
 * Checks particle systems by what they emit and draw. Each test sets up a system in code or from a
 * property list written on the spot, steps it by hand in fixed frames, then reads its counters or
 * the quads it hands to a recording device. Positions are not asked of the system: they are
 * recovered from the drawn quads, so the drawing path is tested along with the motion. Expected
 * values are worked out from rate, life and acceleration, with a tolerance where stepping in
 * frames departs from the exact formula.
 */
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "engine/core/Random.h"
#include "engine/ui/UiTestSupport.h"

namespace ink {
namespace {

constexpr float kFrame = 1.0f / 64;

// Calls update directly, with no director or scene involved. The time is rounded to whole frames,
// so 1 s gives 64 updates and anything under half a frame gives none.
void run(ParticleSystem* system, float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) system->update(kFrame);
}

// The centres of the particles `root` draws, in world points.
std::vector<Vec2> particleCentres(Node* root) {
    // Gives one centre for each quad found, and an empty list when nothing is drawn; tests that
    // index the result rely on a particle being alive.
    std::vector<Vec2> centres;
    for (const Rect& r : test::quadRects(test::drawnBy(root).allVertices())) centres.push_back({r.getMidX(), r.getMidY()});
    return centres;
}

// Builds a flat property list from the entries. Keys and values go in unescaped, so they must not
// contain characters special to XML such as & or <.
std::string particleList(const std::map<std::string, std::string>& entries) {
    std::string body;
    for (const auto& [key, value] : entries) {
        // The first character picks the element: "-1" and "0.5" become real, "spark.png" and
        // "lots" become string. An empty value is written as an empty real. The cast is needed
        // because isdigit is undefined for negative char values.
        const bool text = !value.empty() && !std::isdigit(static_cast<unsigned char>(value[0])) && value[0] != '-';
        body += "<key>" + key + "</key>" + (text ? "<string>" + value + "</string>" : "<real>" + value + "</real>");
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// A complete gravity-mode file that other tests copy and alter one entry at a time. Some keys are
// left out on purpose of the checks below: with no finishColorGreen or sourcePositionVariancey,
// those fields must read as zero.
const std::map<std::string, std::string> kFire = {
    {"maxParticles", "50"}, {"duration", "-1"}, {"emitterType", "0"},
    {"angle", "90"}, {"angleVariance", "10"}, {"speed", "60"}, {"speedVariance", "5"},
    {"gravityx", "1.5"}, {"gravityy", "30"}, {"radialAcceleration", "-4"}, {"tangentialAcceleration", "7"},
    {"particleLifespan", "2"}, {"particleLifespanVariance", "0.5"},
    {"startParticleSize", "20"}, {"startParticleSizeVariance", "4"}, {"finishParticleSize", "6"},
    {"rotationStart", "15"}, {"rotationEnd", "90"},
    {"startColorRed", "1"}, {"startColorGreen", "0.5"}, {"startColorBlue", "0.1"}, {"startColorAlpha", "1"},
    {"finishColorRed", "0.3"}, {"finishColorAlpha", "0"}, {"startColorVarianceGreen", "0.2"},
    {"sourcePositionx", "3"}, {"sourcePositiony", "-2"}, {"sourcePositionVariancex", "12"},
    {"blendFuncSource", "770"}, {"blendFuncDestination", "1"}, {"textureFileName", "spark.png"}};

// Gives each test a resource folder holding effects/spark.png, the texture kFire names without a
// folder. A particle file saved in effects/ therefore has to find it relative to itself.
class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() {
        // The folder has to exist first, as saving a PNG does not create missing directories.
        std::filesystem::create_directories(resources.path() / "effects");
        test::writePng(resources / "effects/spark.png", 8, 8, test::solid(test::kGreen));
    }

    // Emits one particle at once that lives long and does nothing unless told.
    static ParticleSystem* single() {
        ParticleSystem* system = ParticleSystem::createWithTotalParticles(1);
        // At 1000 a second more than 15 particles are due in the first 1/64 s frame, so the pool
        // of one is filled at once. The life of 10 s then outlasts the runs, and no second
        // particle takes its place midway.
        system->config().emissionRate = 1000;
        system->config().life = 10;
        system->config().startSize = 4;
        return system;
    }

    test::UiResources resources;
};

TEST_F(ParticleSystemTest, ReadsAParticleFileWithItsTextureBesideIt) {
    resources.write("effects/fire.plist", particleList(kFire));
    ParticleSystem* fire = ParticleSystem::create("effects/fire.plist");
    const ParticleConfig& c = fire->config();
    EXPECT_EQ(fire->getTotalParticles(), 50u);
    EXPECT_EQ(c.duration, ParticleConfig::kForever);
    EXPECT_EQ(c.emissionRate, 25);  // the pool over one lifespan
    EXPECT_EQ(c.mode, ParticleConfig::EmitterMode::Gravity);
    EXPECT_EQ(c.gravityMode.gravity, Vec2(1.5f, 30));
    EXPECT_EQ(c.gravityMode.tangentialAccel, 7);
    EXPECT_EQ(c.lifeVariance, 0.5f);
    EXPECT_EQ(c.endSize, 6);
    EXPECT_EQ(c.endSpin, 90);
    EXPECT_EQ(c.startColor, (Color4F{1, 0.5f, 0.1f, 1}));
    // Only the green variance is in the file; the other three channels show that a missing key
    // counts as zero.
    EXPECT_EQ(c.startColorVariance, (Color4F{0, 0.2f, 0, 0}));
    EXPECT_EQ(c.endColor, (Color4F{0.3f, 0, 0, 0}));
    EXPECT_EQ(c.sourcePosition, Vec2(3, -2));
    EXPECT_EQ(c.positionVariance, Vec2(12, 0));
    EXPECT_EQ(fire->getBlendFunc(), (BlendFunc{kBlendSrcAlpha, kBlendOne}));
    ASSERT_NE(fire->getTexture(), nullptr);
    EXPECT_EQ(fire->getTexture()->pixelsWide(), 8);
    EXPECT_TRUE(fire->isActive());
    // Leaving optional keys out is normal and must not be logged either.
    EXPECT_TRUE(LogBuffer::lines().empty());

    // Switches the copy to the other mode. The gravity entries stay in the file and must do no
    // harm. maxRadius becomes the start and minRadius the end, so these particles would move
    // inwards from 80 to 5.
    auto radius = kFire;
    radius.insert_or_assign("emitterType", "1");
    radius.insert_or_assign("maxRadius", "80");
    radius.insert_or_assign("minRadius", "5");
    radius.insert_or_assign("rotatePerSecond", "-45");
    resources.write("effects/ring.plist", particleList(radius));
    const ParticleConfig& ring = ParticleSystem::create("effects/ring.plist")->config();
    EXPECT_EQ(ring.mode, ParticleConfig::EmitterMode::Radius);
    EXPECT_EQ(ring.radiusMode.startRadius, 80);
    EXPECT_EQ(ring.radiusMode.endRadius, 5);
    EXPECT_EQ(ring.radiusMode.rotatePerSecond, -45);
}

TEST_F(ParticleSystemTest, ABrokenFileGivesAQuietSystemAndSaysWhatIsWrong) {
    // Each case spoils one entry of an otherwise good file, so the logged message can only be
    // about that key. The last one relies on particleList writing "lots" as a string where a
    // number belongs.
    const struct {
        const char* key;
        const char* value;
        const char* logged;
    } cases[] = {
        {"maxParticles", "0", "\"maxParticles\" must be 1 to 20000"},
        {"emitterType", "3", "\"emitterType\" must be 0 (gravity) or 1 (radius)"},
        {"blendFuncSource", "12345", "\"blendFuncSource\" is not a blend factor (12345)"},
        {"speed", "lots", "\"speed\" is not a usable number (\"lots\")"},
    };
    for (const auto& c : cases) {
        auto entries = kFire;
        entries.insert_or_assign(c.key, c.value);
        resources.write("bad.plist", particleList(entries));
        // Without this, a message left by an earlier case could satisfy the check below.
        LogBuffer::clear();
        ParticleSystem* system = ParticleSystem::create("bad.plist");
        // A bad file yields an inactive system, not null, so a caller can add the result to a
        // scene without checking it.
        ASSERT_NE(system, nullptr);
        EXPECT_FALSE(system->isActive()) << c.key;
        // Being inactive has to hold under updates too: a full second of frames must emit nothing.
        run(system, 1);
        EXPECT_EQ(system->getParticleCount(), 0u);
        EXPECT_TRUE(LogBuffer::contains("bad.plist: " + std::string(c.logged))) << testing::PrintToString(LogBuffer::lines());
    }

    LogBuffer::clear();
    EXPECT_FALSE(ParticleSystem::create("none.plist")->isActive());
    EXPECT_TRUE(LogBuffer::contains("none.plist: particle file not found"));

    // A missing texture is a milder fault than a bad number: it is logged, but the system still
    // runs.
    auto noTexture = kFire;
    noTexture.insert_or_assign("textureFileName", "gone.png");
    resources.write("plain.plist", particleList(noTexture));
    LogBuffer::clear();
    ParticleSystem* plain = ParticleSystem::create("plain.plist");
    EXPECT_TRUE(plain->isActive());  // still emits, untextured
    EXPECT_TRUE(LogBuffer::contains("plain.plist: its texture \"gone.png\" cannot be loaded"));
}

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToThePool) {
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(100);
    system->config().emissionRate = 10;
    // A life far longer than the 3.25 s of this test means no particle dies, so the count equals
    // the number emitted: 10 after 1 s and 30 after 3 s. The tolerance of 1 allows for a particle
    // due right at a frame's edge.
    system->config().life = 100;
    run(system, 1);
    EXPECT_NEAR(system->getParticleCount(), 10, 1);
    run(system, 2);
    EXPECT_NEAR(system->getParticleCount(), 30, 1);

    // Shrinks the pool below the 30 particles already alive. The quarter second that follows has
    // 250 due, so the count must end at exactly the new limit.
    system->setTotalParticles(5);
    system->config().emissionRate = 1000;
    run(system, 0.25f);
    EXPECT_EQ(system->getParticleCount(), 5u);
    EXPECT_TRUE(system->isFull());
}

TEST_F(ParticleSystemTest, DurationEndsEmissionAndLiveParticlesPlayOutTheirLives) {
    Node* parent = Node::create();
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(100);
    // Half a second at 20 a second makes about 10 particles, each living 1 s. The checks fall at
    // 0.25 s (emitting), 0.625 s (emission over), 0.875 s (the oldest is still under 1 s old, so
    // the count stands still) and 1.875 s (the youngest died at about 1.5 s).
    system->config().duration = 0.5f;
    system->config().emissionRate = 20;
    system->config().life = 1;
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system);

    run(system, 0.25f);
    EXPECT_TRUE(system->isActive());
    run(system, 0.375f);
    EXPECT_FALSE(system->isActive());
    const unsigned left = system->getParticleCount();
    EXPECT_NEAR(left, 10, 1);
    run(system, 0.25f);
    EXPECT_EQ(system->getParticleCount(), left);  // no new ones
    EXPECT_EQ(system->getParent(), parent);
    // The last particle dies before this run is over, so the system is still being updated after
    // it has left its parent, and its count is read after that. The object must outlive its place
    // in the tree.
    run(system, 1);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(parent->getChildrenCount(), 0u);  // removed itself, alive until the pool drains
}

TEST_F(ParticleSystemTest, ResetStartsAfreshAndStopHalts) {
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(100);
    system->config().duration = 0.5f;
    system->config().emissionRate = 20;
    // Runs past the 0.5 s duration, so the system ends by itself and the reset has something to
    // undo.
    run(system, 1);
    ASSERT_FALSE(system->isActive());

    // A reset has to drop the live particles and also begin the duration anew; otherwise the
    // system would end again at the next update.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0u);
    run(system, 0.25f);
    EXPECT_GT(system->getParticleCount(), 0u);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    const unsigned left = system->getParticleCount();
    // Particles may still die in this frame, so the count may fall but must not grow.
    run(system, kFrame);
    EXPECT_LE(system->getParticleCount(), left);
}

TEST_F(ParticleSystemTest, GravityModeFliesAndFallsWhileRadiusModeCircles) {
    ParticleSystem* thrown = single();
    thrown->config().angle = 0;
    thrown->config().gravityMode.speed = 100;
    thrown->config().gravityMode.gravity = {0, -100};
    // After 1 s the particle has gone 100 across and half of 100 times 1 squared, 50, down.
    // Summing in 64 steps with the speed updated before each move gives about -50.8, hence the
    // wider tolerance on y.
    run(thrown, 1);
    const auto flying = particleCentres(thrown);
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_NEAR(flying[0].x, 100, 1);
    EXPECT_NEAR(flying[0].y, -50, 2);

    // Halfway through its 1 s life the radius is midway between 50 and 10, that is 30, and 90
    // degrees a second for 0.5 s has turned the particle to 45 degrees.
    ParticleSystem* orbit = single();
    orbit->config().mode = ParticleConfig::EmitterMode::Radius;
    orbit->config().sourcePosition = {10, 0};
    orbit->config().life = 1;
    orbit->config().radiusMode.startRadius = 50;
    orbit->config().radiusMode.endRadius = 10;
    orbit->config().radiusMode.rotatePerSecond = 90;
    run(orbit, 0.5f);
    const auto circling = particleCentres(orbit);
    ASSERT_EQ(circling.size(), 1u);
    // The circle is around the source position, so that has to be taken off before measuring
    // length and angle.
    const Vec2 fromSource = circling[0] - Vec2(10, 0);
    EXPECT_NEAR(fromSource.length(), 30, 0.5f);
    EXPECT_NEAR(std::atan2(fromSource.y, fromSource.x) * 180 / 3.14159265f, 45, 1);
}

TEST_F(ParticleSystemTest, RadialAndTangentialAccelerationPushAndTurnAroundTheOrigin) {
    ParticleSystem* system = single();
    // Off the origin on purpose: both accelerations are directed relative to it, and a particle
    // sitting right on it has no outward direction. From (10, 0) outward is +x, and 0.5 s at 100
    // adds about 12.5, giving roughly 22.5.
    system->config().sourcePosition = {10, 0};
    system->config().gravityMode.radialAccel = 100;
    run(system, 0.5f);
    const Vec2 pushed = particleCentres(system)[0];
    EXPECT_GT(pushed.x, 20);
    EXPECT_NEAR(pushed.y, 0, 0.01f);

    // The first particle would live for 10 s and keep the pool of one full, along with the speed
    // it has gained. Resetting lets a new one start at rest from the source; sideways push then
    // lifts it about 3 in 0.25 s.
    system->resetSystem();
    system->config().gravityMode.radialAccel = 0;
    system->config().gravityMode.tangentialAccel = 100;
    run(system, 0.25f);
    EXPECT_GT(particleCentres(system)[0].y, 1);  // counter-clockwise
}

TEST_F(ParticleSystemTest, ColoursSizesAndSpinMoveFromStartToEndOverALife) {
    ParticleSystem* system = single();
    system->config().life = 1;
    system->config().startColor = {1, 0, 0, 1};
    system->config().endColor = {0, 0, 1, 0.5f};
    system->config().startSize = 10;
    system->config().endSize = 30;
    run(system, 0.5f);
    const auto vertices = test::drawnBy(system).allVertices();
    ASSERT_EQ(vertices.size(), 4u);
    // Half of the life is over, so red and blue are both 0.5, which is 128, and alpha is 0.75,
    // which is 191. The size is likewise midway between 10 and 30.
    EXPECT_TRUE(test::looksLike(vertices[0].color, Color4B{128, 0, 128, 191}));
    EXPECT_NEAR(test::quadRects(vertices)[0].size.width, 20, 0.5f);

    ParticleSystem* spinning = single();
    spinning->config().life = 1;
    // Equal sizes leave the spin as the only thing that changes the quad's shape.
    spinning->config().startSize = spinning->config().endSize = 10;
    spinning->config().endSpin = 90;
    run(spinning, 0.5f);  // turned 45 degrees clockwise: the diagonal from bottom-left lies flat
    const auto turned = test::drawnBy(spinning).allVertices();
    ASSERT_EQ(turned.size(), 4u);
    // Vertex 0 is the bottom-left corner and vertex 3 the top-right. Lying flat, their diagonal
    // measures 10 times the root of 2, about 14.1, along x. A turn the other way would stand it
    // upright, so this also checks the direction.
    EXPECT_NEAR(turned[3].position.x - turned[0].position.x, 10 * std::sqrt(2.0f), 0.2f);
    EXPECT_NEAR(turned[3].position.y - turned[0].position.y, 0, 0.2f);
}

TEST_F(ParticleSystemTest, AllParticlesGoToTheRendererInOneDrawCallWithTheCustomBlend) {
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(20);
    // Has 250 particles due in the quarter second, so the pool of 20 is full when drawn: 20 quads
    // of 4 vertices each.
    system->config().emissionRate = 1000;
    system->config().startSize = 4;
    // The blend is set before the texture and must still hold once the texture is in place.
    system->setBlendFunc({kBlendOneMinusDstColor, kBlendOne});
    system->setTexture(TextureCache::shared().addImage("effects/spark.png"));
    run(system, 0.25f);
    const test::RecordingDevice drawn = test::drawnBy(system);
    ASSERT_EQ(drawn.batches.size(), 1u);
    EXPECT_EQ(drawn.batches[0].blend, (BlendFunc{kBlendOneMinusDstColor, kBlendOne}));
    EXPECT_EQ(drawn.batches[0].texture, system->getTexture());
    EXPECT_EQ(drawn.batches[0].vertices.size(), 20u * 4);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    resources.write("effects/fire.plist", particleList(kFire));
    // Builds a new system on each call, after the seed is set, so that both plays draw their
    // random numbers from the same starting point.
    auto play = [] {
        ParticleSystem* fire = ParticleSystem::create("effects/fire.plist");
        run(fire, 1);
        return particleCentres(fire);
    };
    seedRandom(42);
    const auto first = play();
    seedRandom(42);
    const auto second = play();
    // The generator is shared, so the fixed seed must not carry over into other tests.
    useSystemRandom();
    // 25 a second for 1 s. Lives range from 1.5 to 2.5 s, so none has ended yet.
    EXPECT_EQ(first.size(), 25u);
    // Compares floats exactly: the same seed must repeat every step, not merely come close.
    EXPECT_EQ(first, second);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhatLiveParticlesFollow) {
    const struct {
        ParticleSystem::PositionType type;
        Vec2 expected;
    } cases[] = {{ParticleSystem::PositionType::Free, {100, 0}},       // where it was born, in the world
                 {ParticleSystem::PositionType::Relative, {100, 30}},  // moves with the system's parent
                 {ParticleSystem::PositionType::Grouped, {150, 30}}};  // moves with the system
    for (const auto& c : cases) {
        Node* root = Node::create();
        Node* parent = Node::create();
        root->addChild(parent);
        ParticleSystem* system = single();
        system->setPositionType(c.type);
        system->setPosition(100, 0);
        parent->addChild(system);
        // One frame gives birth to the particle at (100, 0) before anything moves. After that the
        // system shifts by 50 in x and its parent by 30 in y, so each expected point tells which
        // of the two moves the particle took part in.
        run(system, kFrame);
        system->setPosition(150, 0);
        parent->setPosition(0, 30);
        // Drawn from the root, not the system, so that the parent's transform is part of the
        // result.
        const auto centres = particleCentres(root);
        ASSERT_EQ(centres.size(), 1u);
        EXPECT_NEAR(centres[0].x, c.expected.x, 0.01f) << static_cast<int>(c.type);
        EXPECT_NEAR(centres[0].y, c.expected.y, 0.01f) << static_cast<int>(c.type);
    }
}

}  // namespace
}  // namespace ink
