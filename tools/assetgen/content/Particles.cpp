// Particle files and their textures: the title screen's fire and the burn of the fire
// power-up. The stage's magical light is set up in code and only needs "images/particle1.png".
#include <cmath>
#include <string>

#include "content/Content.h"
#include "core/Canvas.h"
#include "core/Palette.h"
#include "core/Plist.h"

namespace assetgen::content {
namespace {

// Writes two soft white textures and two particle descriptions that use them. An Emitter holds the
// values that differ between effects; writeEmitter spreads them over the flat list of plist keys
// and fills the rest with constants. writeParticles pairs the files up: a description names its
// texture without a folder, so the texture must be written to the same folder under that name.
// addParticles only queues this work as one job.
constexpr int glSrcAlpha = 0x302, glOne = 1;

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
    // Type 0 is this format's gravity mode, where speed and gravity move the particles. The radius
    // and rotate-per-second keys further down belong to the radial mode and stay zero.
    d.set("maxParticles", e.maxParticles).set("duration", e.duration).set("emitterType", 0);
    d.set("angle", e.angle).set("angleVariance", e.angleVariance);
    d.set("speed", e.speed).set("speedVariance", e.speedVariance);
    d.set("gravityx", 0.0).set("gravityy", e.gravityY);
    d.set("radialAcceleration", 0.0).set("radialAccelVariance", 0.0);
    d.set("tangentialAcceleration", 0.0).set("tangentialAccelVariance", 0.0);
    d.set("particleLifespan", e.life).set("particleLifespanVariance", e.lifeVariance);
    d.set("startParticleSize", e.startSize).set("startParticleSizeVariance", e.startSizeVariance);
    d.set("finishParticleSize", e.finishSize).set("finishParticleSizeVariance", 0.0);
    // A variance of 180 either way lets a particle start at any angle, so copies of one texture
    // look less alike.
    d.set("rotationStart", 0.0).set("rotationStartVariance", 180.0);
    d.set("rotationEnd", 0.0).set("rotationEndVariance", 90.0);
    d.set("startColorRed", e.start.r).set("startColorGreen", e.start.g).set("startColorBlue", e.start.b);
    d.set("startColorAlpha", e.start.a);
    d.set("startColorVarianceRed", 0.05).set("startColorVarianceGreen", 0.1).set("startColorVarianceBlue", 0.0);
    d.set("startColorVarianceAlpha", 0.1);
    // Both emitters finish with zero alpha, so particles fade out instead of vanishing abruptly.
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

void writeParticles(const Context& context) {
    writePuff(context.out, "images/particle1.png", 32, 0.3);
    writePuff(context.out, "images/main/flame.png", 32, 0.45);
    writeEmitter(context.out, "images/main/fireFlame.plist",
                 {-1, 160, 90, 10, 62, 22, 25, 0.85, 0.3, 40, 10, 8, Color{1, 0.55, 0.12, 0.75},
                  Color{1, 0.12, 0.04, 0}, 11, 2, "flame.png"});
    // A burn lasts as long as its flames are emitted.
    writeEmitter(context.out, "images/fireExplosion.plist",
                 {1.5, 110, 90, 20, 55, 20, 40, 0.55, 0.2, 28, 8, 6, Color{1, 0.5, 0.1, 0.8}, Color{0.9, 0.1, 0.05, 0},
                  14, 28, "particle1.png"});
}

}  // namespace

void addParticles(JobList& jobs) { jobs.push_back({"particles", 0.1, writeParticles}); }

}  // namespace assetgen::content
