// Particle files and their textures: the burn of the fire power-up, and the title screen's
// fire, drawn here ahead as a loop of frames (the software renderer cannot blend 160 tinted
// puffs a frame in time). The stage's magical light is set up in code and only needs
// "images/particle1.png".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "content/Content.h"
#include "core/Canvas.h"
#include "core/Palette.h"
#include "core/Plist.h"
#include "core/Rng.h"
#include "core/SpriteSheet.h"

namespace assetgen::content {
namespace {

constexpr int glSrcAlpha = 0x302, glOne = 1;
// How far each flame's starting colour strays from the emitter's, channel by channel.
constexpr Color kStartColorVariance{0.05, 0.1, 0.0, 0.1};

// Filled by position in writeParticles. Most fields are doubles, so swapping two of them here
// would still compile and quietly change the effects.
struct Emitter {
    double duration;  // seconds; -1 emits for ever
    int maxParticles;
    double angle, angleVariance, speed, speedVariance, gravityY;
    double life, lifeVariance;
    double startSize, startSizeVariance, finishSize;
    Color start, finish;
    double spreadX, spreadY;  // source position variance
    std::string texture;      // beside the file
};

void writeEmitter(Output& out, const std::string& name, const Emitter& e) {
    Plist list;
    Plist::Dict d = list.root();
    d.set("maxParticles", e.maxParticles).set("duration", e.duration).set("emitterType", 0);
    d.set("angle", e.angle).set("angleVariance", e.angleVariance);
    d.set("speed", e.speed).set("speedVariance", e.speedVariance);
    d.set("gravityx", 0.0).set("gravityy", e.gravityY);
    d.set("radialAcceleration", 0.0).set("radialAccelVariance", 0.0);
    d.set("tangentialAcceleration", 0.0).set("tangentialAccelVariance", 0.0);
    d.set("particleLifespan", e.life).set("particleLifespanVariance", e.lifeVariance);
    d.set("startParticleSize", e.startSize).set("startParticleSizeVariance", e.startSizeVariance);
    d.set("finishParticleSize", e.finishSize).set("finishParticleSizeVariance", 0.0);
    d.set("rotationStart", 0.0).set("rotationStartVariance", 180.0);
    d.set("rotationEnd", 0.0).set("rotationEndVariance", 90.0);
    d.set("startColorRed", e.start.r).set("startColorGreen", e.start.g).set("startColorBlue", e.start.b);
    d.set("startColorAlpha", e.start.a);
    d.set("startColorVarianceRed", kStartColorVariance.r).set("startColorVarianceGreen", kStartColorVariance.g);
    d.set("startColorVarianceBlue", kStartColorVariance.b).set("startColorVarianceAlpha", kStartColorVariance.a);
    d.set("finishColorRed", e.finish.r).set("finishColorGreen", e.finish.g).set("finishColorBlue", e.finish.b);
    d.set("finishColorAlpha", e.finish.a);
    d.set("finishColorVarianceRed", 0.0).set("finishColorVarianceGreen", 0.0).set("finishColorVarianceBlue", 0.0);
    d.set("finishColorVarianceAlpha", 0.0);
    d.set("sourcePositionx", 0.0).set("sourcePositiony", 0.0);
    d.set("sourcePositionVariancex", e.spreadX).set("sourcePositionVariancey", e.spreadY);
    d.set("maxRadius", 0.0).set("maxRadiusVariance", 0.0).set("minRadius", 0.0);
    d.set("rotatePerSecond", 0.0).set("rotatePerSecondVariance", 0.0);
    // Additive: overlapping flames grow brighter instead of muddier.
    d.set("blendFuncSource", glSrcAlpha).set("blendFuncDestination", glOne);
    d.set("textureFileName", e.texture);
    out.writeText(name, list.text());
}

// A soft round puff, white so the particle colours tint it.
void writePuff(Output& out, const std::string& name, double size, double hardness) {
    Canvas canvas(size, size);
    // Opacity falls from 1 at the centre to 0.6 at hardness, a fraction of the radius, and to 0 at
    // the edge. At size 32, a hardness of 0.3 puts the middle stop 4.8 pixels out and 0.45 puts it
    // 7.2 out. Beyond the last stop the gradient stays transparent, so painting the whole canvas
    // leaves the corners empty.
    cairo_pattern_t* puff = cairo_pattern_create_radial(size / 2, size / 2, 0, size / 2, size / 2, size / 2);
    cairo_pattern_add_color_stop_rgba(puff, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(puff, hardness, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(puff, 1, 1, 1, 1, 0);
    cairo_set_source(canvas.cr(), puff);
    cairo_paint(canvas.cr());
    cairo_pattern_destroy(puff);
    canvas.writePng(out, name);
}

// The title's fire loops over this many frames shown this many a second: a second and a
// fifth, longer than any flame lives, so every flame is born and dies within the loop.
constexpr int kFireFrames = 36;
constexpr int kFireFramesPerPage = 9;
constexpr double kFireFramesPerSecond = 30;
// Each frame in points, and where in it (y down) the flames are born.
constexpr double kFireWidth = 120, kFireHeight = 160, kFireOriginX = 60, kFireOriginY = 130;
constexpr double kFirePuffHardness = 0.45;

// One flame of the loop: born at `birth` seconds into it, and everything about it that the
// game's emitter would have drawn at random.
struct Flame {
    double birth, life;
    double x, y, vx, vy;  // points, y up from the origin
    double startSize, endSize;
    Color start, finish;
};

double spread(Rng& rng) { return rng.uniform(-1, 1); }

Color variedColor(Rng& rng, const Color& c, const Color& variance) {
    auto channel = [&](double value, double range) { return std::clamp(value + range * spread(rng), 0.0, 1.0); };
    const double red = channel(c.r, variance.r), green = channel(c.g, variance.g), blue = channel(c.b, variance.b);
    return Color{red, green, blue, channel(c.a, variance.a)};
}

// Flames born at the emitter's rate, evenly over the loop, each with the spread the emitter
// gives it.
std::vector<Flame> flamesOf(const Emitter& e, double loopSeconds) {
    Rng rng("images/main/fireFlame");
    const int count = static_cast<int>(std::lround(e.maxParticles / e.life * loopSeconds));
    std::vector<Flame> flames;
    for (int i = 0; i < count; ++i) {
        Flame f;
        f.birth = loopSeconds * i / count;
        f.life = std::max(0.0, e.life + e.lifeVariance * spread(rng));
        f.x = e.spreadX * spread(rng);
        f.y = e.spreadY * spread(rng);
        const double angle = (e.angle + e.angleVariance * spread(rng)) * std::numbers::pi / 180;
        const double speed = e.speed + e.speedVariance * spread(rng);
        f.vx = std::cos(angle) * speed;
        f.vy = std::sin(angle) * speed;
        f.startSize = std::max(0.0, e.startSize + e.startSizeVariance * spread(rng));
        f.endSize = e.finishSize;
        f.start = variedColor(rng, e.start, kStartColorVariance);
        f.finish = e.finish;
        flames.push_back(f);
    }
    return flames;
}

// A flame `age` seconds old: a soft round puff of its colour at that age, added to the light
// already there, as the game's additive blending adds it to the picture behind.
void drawFlame(cairo_t* cr, const Flame& f, double age, double gravityY) {
    const double t = age / f.life;
    const double x = kFireOriginX + f.x + f.vx * age;
    const double y = kFireOriginY - (f.y + f.vy * age + gravityY * age * age / 2);
    const double radius = (f.startSize + (f.endSize - f.startSize) * t) / 2;
    if (radius <= 0) return;
    const Color c = f.start.mix(f.finish, t);
    const double r = c.r, g = c.g, b = c.b, a = std::clamp(c.a, 0.0, 1.0);
    cairo_pattern_t* puff = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(puff, 0, r, g, b, a);
    cairo_pattern_add_color_stop_rgba(puff, kFirePuffHardness, r, g, b, a * 0.6);
    cairo_pattern_add_color_stop_rgba(puff, 1, r, g, b, 0);
    cairo_set_source(cr, puff);
    cairo_arc(cr, x, y, radius, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_pattern_destroy(puff);
}

// "fire0000.png" ... in "images/main/fireFlame": the flames of each moment of the loop, a
// flame born late in it still burning at its start.
void writeFireLoop(Output& out, const Emitter& e) {
    const double loopSeconds = kFireFrames / kFireFramesPerSecond;
    const std::vector<Flame> flames = flamesOf(e, loopSeconds);
    SpriteSheet sheet("images/main/fireFlame");
    for (int frame = 0; frame < kFireFrames; ++frame) {
        // The title's first frame waits for the fire's sheet: in pages of their own, its
        // frames decode side by side on the worker threads.
        if (frame > 0 && frame % kFireFramesPerPage == 0) sheet.beginPage(std::to_string(frame / kFireFramesPerPage + 1));
        Canvas canvas(kFireWidth, kFireHeight);
        cairo_set_operator(canvas.cr(), CAIRO_OPERATOR_ADD);
        const double now = frame / kFireFramesPerSecond;
        for (const Flame& f : flames) {
            const double age = std::fmod(now - f.birth + loopSeconds, loopSeconds);
            if (age < f.life) drawFlame(canvas.cr(), f, age, e.gravityY);
        }
        char name[32];
        std::snprintf(name, sizeof name, "fire%04d.png", frame);
        sheet.add(name, std::move(canvas));
    }
    sheet.write(out);
}

void writeParticles(const Context& context) {
    writePuff(context.out, "images/particle1.png", 32, 0.3);
    writeFireLoop(context.out, {-1, 160, 90, 10, 62, 22, 25, 0.85, 0.3, 40, 10, 8, Color{1, 0.55, 0.12, 0.75},
                                Color{1, 0.12, 0.04, 0}, 11, 2, ""});
    // A burn lasts as long as its flames are emitted.
    writeEmitter(context.out, "images/fireExplosion.plist",
                 {1.5, 110, 90, 20, 55, 20, 40, 0.55, 0.2, 28, 8, 6, Color{1, 0.5, 0.1, 0.8}, Color{0.9, 0.1, 0.05, 0},
                  14, 28, "particle1.png"});
}

}  // namespace

void addParticles(JobList& jobs) { jobs.push_back({"particles", 0.1, writeParticles}); }

}  // namespace assetgen::content
