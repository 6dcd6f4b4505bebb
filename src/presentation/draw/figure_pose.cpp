#include "presentation/draw/figure_pose.h"

#include <algorithm>
#include <cmath>

#include "platform/animation.h"

namespace game {

using engine::AnimationState;
using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDeg = kPi / 180.0f;

Vec2 rotateVec(Vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The motion a state stands for, by the names the controllers use; an attack is any other state
// with a blow (CastAttack) in it.
Motion classify(const AnimationState* s, float& strikeTime) {
    strikeTime = -1;
    if (!s) return Motion::Stand;
    for (const engine::AnimationEvent& e : s->events)
        // A shot's release is its blow: the same gathering before it, the same flash.
        if (e.op == "CastAttack" || e.op == "Shoot") {
            strikeTime = e.time;
            break;
        }
    const std::string& n = s->name;
    if (n == "Dying") return Motion::Dying;
    if (n == "GetHit") return Motion::Hit;
    if (n == "Running") return Motion::Run;
    if (n == "Move" || n == "MoveSuper" || n == "FastMove") return Motion::Dash;
    if (strikeTime >= 0) return Motion::Attack;
    return Motion::Stand;
}

struct Keys {
    const AnimationState* state;
    float time;
    float operator()(const char* key, float fallback) const {
        return state ? engine::poseValue(*state, key, time, fallback) : fallback;
    }
    float at(const char* key, float t, float fallback) const {
        return state ? engine::poseValue(*state, key, t, fallback) : fallback;
    }
};

Limb swing(Vec2 root, float upper, float lower, float degrees, float bendDegrees, bool knee) {
    Vec2 joint = root + limbDirection(degrees) * upper;
    // Elbows fold the forearm forward and up; knees fold the shin back.
    Vec2 end = joint + limbDirection(knee ? degrees - bendDegrees : degrees + bendDegrees) * lower;
    return {root, joint, end};
}

// Which limb delivers the blow: the one whose swing changes most across the strike moment.
StrikeLimb strikingLimb(const Keys& k, float strikeTime, float& from, float& to) {
    // From the height of the wind-up (its last tenth of a second, or the clip's start) to the blow.
    const float before = std::max(0.0f, strikeTime - 0.06f), after = strikeTime + 0.02f;
    struct Candidate {
        const char* key;
        StrikeLimb limb;
    } candidates[] = {{"armFront", StrikeLimb::ArmFront},
                      {"armBack", StrikeLimb::ArmBack},
                      {"legFront", StrikeLimb::LegFront}};
    StrikeLimb best = StrikeLimb::ArmFront;
    float bestSwing = -1;
    for (const Candidate& c : candidates) {
        float a = k.at(c.key, before, 1e9f);
        if (a == 1e9f) continue;
        float b = k.at(c.key, after, a);
        if (std::fabs(b - a) > bestSwing) {
            bestSwing = std::fabs(b - a);
            best = c.limb;
            from = a;
            to = b;
        }
    }
    if (bestSwing < 0) from = to = 90;
    return best;
}

} // namespace

Vec2 limbDirection(float degrees) { return {std::sin(degrees * kDeg), -std::cos(degrees * kDeg)}; }

namespace {

// The joints' angles in degrees (see figure_pose.h), before the body is built from them.
struct Angles {
    float armF = 15, armB = -15, legF = 12, legB = -10;
    float bendF = 35, bendB = 35, kneeF = 8, kneeB = 8; // elbows and knees
};

// What moves the whole body: its lean, a lift off the ground, a shake, the head's tilt.
struct BodyMotion {
    float lean = 0, lift = 0, headTilt = 0;
    Vec2 shake{0, 0};
};

// What a state leaves unsaid, by motion.
Angles anglesFor(Motion motion) {
    Angles a;
    switch (motion) {
    case Motion::Run: a.bendF = a.bendB = 80; break;
    case Motion::Dash:
        a.bendF = 50, a.bendB = 30, a.legF = 55, a.legB = -50, a.kneeF = 70, a.kneeB = 15;
        break;
    case Motion::Attack: a.bendF = a.bendB = 25; break;
    case Motion::Hit: a.bendF = a.bendB = 40, a.kneeF = a.kneeB = 18; break;
    case Motion::Dying:
        a.armF = 150, a.armB = 115, a.legF = 45, a.legB = -20, a.bendF = a.bendB = 45, a.kneeF = a.kneeB = 50;
        break;
    case Motion::Stand: break;
    }
    return a;
}

// The state's pose keys over those defaults.
void readPoseKeys(const Keys& k, Skeleton& sk, Angles& a, BodyMotion& m) {
    m.lean = k("lean", 0);
    a.armF = k("armFront", a.armF);
    a.armB = k("armBack", a.armB);
    a.legF = k("legFront", a.legF);
    a.legB = k("legBack", a.legB);
    a.bendF = k("bendFront", a.bendF);
    a.bendB = k("bendBack", a.bendB);
    // A leg swinging back folds at the knee, the way a stride kicks its heel up.
    const bool run = sk.motion == Motion::Run;
    float runKneeF = run ? 12 + 60 * std::clamp(-a.legF / 40.0f, 0.0f, 1.0f) : a.kneeF;
    float runKneeB = run ? 12 + 60 * std::clamp(-a.legB / 40.0f, 0.0f, 1.0f) : a.kneeB;
    a.kneeF = k("kneeFront", runKneeF);
    a.kneeB = k("kneeBack", runKneeB);
    sk.breath = k("breath", 0);
    sk.glow = std::clamp(k("glow", 0), 0.0f, 1.0f);
    sk.fade = std::clamp(k("fade", 0), 0.0f, 1.0f);
    sk.tell = std::clamp(k("tell", 0), 0.0f, 1.0f);
    m.lift = k("lift", 0);
}

// Breathing: the knees give a little and the guard rises with each breath.
void breathe(Skeleton& sk, Angles& a, BodyMotion& m) {
    a.kneeF += 7 * sk.breath;
    a.kneeB += 7 * sk.breath;
    a.armF += 4 * sk.breath;
    m.headTilt = -2 * sk.breath;
}

// An attack: coiled as the blow gathers (the knees sink, the last of it trembles), then the blow.
void gatherAndStrike(const Keys& k, float t, float strikeTime, Skeleton& sk, Angles& a, BodyMotion& m) {
    if (strikeTime < 0) return;
    sk.strike = strikingLimb(k, strikeTime, sk.strikeFrom, sk.strikeTo);
    if (t >= strikeTime) {
        sk.sinceStrike = t - strikeTime;
        return;
    }
    sk.windup = strikeTime > 0 ? t / strikeTime : 1;
    float coil = std::sin(std::min(1.0f, sk.windup * 1.3f) * kPi * 0.5f);
    a.kneeF += 16 * coil;
    a.kneeB += 16 * coil;
    float w = std::max(0.0f, sk.windup - 0.6f) / 0.4f;
    m.shake.x = std::sin(t * 95.0f) * 0.008f * w;
}

void takeHit(float t, float length, Skeleton& sk, BodyMotion& m) {
    float left = 1 - t / length;
    sk.hitFlash = std::clamp(1 - t / 0.16f, 0.0f, 1.0f);
    m.shake.x = std::sin(t * 70.0f) * 0.02f * left * left - 0.04f * left;
    m.headTilt = 22 * left;
}

// Folding up as it flies: the limbs draw in while the whole body turns over backwards.
void tumble(const Keys& k, float t, float length, Skeleton& sk, Angles& a, BodyMotion& m) {
    sk.tumble = std::clamp(k("tumble", t / length), 0.0f, 1.0f);
    a.kneeF += 50 * sk.tumble;
    a.kneeB += 40 * sk.tumble;
    a.bendF += 40 * sk.tumble;
    a.bendB += 40 * sk.tumble;
    m.headTilt = 25;
}

// The motion drawn on top of the keys, by what the state stands for.
void addMotion(const Keys& k, float t, float length, float strikeTime, Skeleton& sk, Angles& a,
               BodyMotion& m) {
    switch (sk.motion) {
    case Motion::Stand: breathe(sk, a, m); break;
    case Motion::Run:
        // A little spring in each of the clip's two steps.
        m.lift += 0.018f * std::fabs(std::sin(sk.phase * 4 * kPi));
        break;
    case Motion::Attack: gatherAndStrike(k, t, strikeTime, sk, a, m); break;
    case Motion::Hit: takeHit(t, length, sk, m); break;
    case Motion::Dying: tumble(k, t, length, sk, a, m); break;
    case Motion::Dash: break;
    }
}

// Jolted back by a blow the controller has no state for, the head thrown back, whatever the
// figure was doing.
void recoil(float sinceHit, Skeleton& sk, BodyMotion& m) {
    if (sinceHit < 0 || sinceHit >= kRecoilSeconds || sk.motion == Motion::Dying) return;
    float left = 1 - sinceHit / kRecoilSeconds;
    sk.hitFlash = std::max(sk.hitFlash, std::clamp(1 - sinceHit / 0.16f, 0.0f, 1.0f));
    m.shake.x += std::sin(sinceHit * 70.0f) * 0.02f * left * left - 0.05f * left;
    m.lean -= 12 * left;
    m.headTilt += 22 * left;
}

// Legs first, from a hip at the origin; then the whole figure stands on its lower foot (or a
// hovering body keeps its hip height whatever its legs do, bobbing slowly).
void standOnLegs(const Build& b, const Angles& a, const BodyMotion& m, float seconds, Skeleton& sk) {
    Limb lf = swing({0, 0}, b.thigh, b.shin, a.legF, a.kneeF, true);
    Limb lb = swing({0, 0}, b.thigh, b.shin, a.legB, a.kneeB, true);
    float lowest = std::min(lf.end.y, lb.end.y);
    Vec2 lift{0, -lowest + b.limb * 0.5f + m.lift};
    if (b.hover > 0) lift.y = b.thigh + b.shin + b.hover + 0.02f * std::sin(seconds * 3.1f) + m.lift;
    lift = lift + m.shake;
    auto shift = [&](Limb& l) {
        l.root = l.root + lift;
        l.joint = l.joint + lift;
        l.end = l.end + lift;
    };
    shift(lf);
    shift(lb);
    sk.legFront = lf;
    sk.legBack = lb;
    sk.hip = lift;
}

// The torso leaning from the hip, the arms from its shoulder, the head on its neck.
void buildUpperBody(const Build& b, const Angles& a, const BodyMotion& m, Skeleton& sk) {
    Vec2 up{std::sin(sk.lean), std::cos(sk.lean)};
    float torso = b.torso * (1 - 0.015f * sk.breath);
    sk.neck = sk.hip + up * torso;
    Vec2 shoulder = sk.neck - up * (b.limb * 0.45f);
    sk.armFront = swing(shoulder, b.upperArm, b.foreArm, a.armF, a.bendF, false);
    sk.armBack = swing(shoulder, b.upperArm, b.foreArm, a.armB, a.bendB, false);
    Vec2 headUp = rotateVec(up, m.headTilt * kDeg);
    sk.head = sk.neck + headUp * (b.headR * 0.92f);
    sk.pivot = sk.hip + up * (torso * 0.45f);
    if (sk.tumble >= 0) sk.rotation = sk.tumble * 4.4f + 0.25f;
}

} // namespace

Skeleton poseFigure(const PoseInput& in, const Build& b) {
    Skeleton sk;
    sk.headR = b.headR;
    float strikeTime = -1;
    sk.motion = classify(in.state, strikeTime);
    const float length = in.state ? std::max(0.001f, in.state->length) : 1.0f;
    const float t = std::clamp(in.time, 0.0f, length);
    sk.stateTime = t;
    sk.phase = t / length;
    const Keys k{in.state, t};

    Angles angles = anglesFor(sk.motion);
    BodyMotion motion;
    readPoseKeys(k, sk, angles, motion);
    addMotion(k, t, length, strikeTime, sk, angles, motion);
    recoil(in.sinceHit, sk, motion);
    sk.lean = motion.lean * kDeg;
    standOnLegs(b, angles, motion, in.seconds, sk);
    buildUpperBody(b, angles, motion, sk);
    return sk;
}

} // namespace game
