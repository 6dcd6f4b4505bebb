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
        if (e.op == "CastAttack") {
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

Vec2 limbDirection(float degrees) {
    return {std::sin(degrees * kDeg), -std::cos(degrees * kDeg)};
}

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

    // What a state leaves unsaid, by motion.
    float armF = 15, armB = -15, legF = 12, legB = -10, bendF = 35, bendB = 35, kneeF = 8, kneeB = 8;
    switch (sk.motion) {
    case Motion::Run:
        bendF = bendB = 80;
        break;
    case Motion::Dash:
        bendF = 50, bendB = 30, legF = 55, legB = -50, kneeF = 70, kneeB = 15;
        break;
    case Motion::Attack:
        bendF = bendB = 25;
        break;
    case Motion::Hit:
        bendF = bendB = 40, kneeF = kneeB = 18;
        break;
    case Motion::Dying:
        armF = 150, armB = 115, legF = 45, legB = -20, bendF = bendB = 45, kneeF = kneeB = 50;
        break;
    case Motion::Stand:
        break;
    }

    float lean = k("lean", 0);
    armF = k("armFront", armF);
    armB = k("armBack", armB);
    legF = k("legFront", legF);
    legB = k("legBack", legB);
    bendF = k("bendFront", bendF);
    bendB = k("bendBack", bendB);
    // A leg swinging back folds at the knee, the way a stride kicks its heel up.
    float runKneeF = sk.motion == Motion::Run ? 12 + 60 * std::clamp(-legF / 40.0f, 0.0f, 1.0f) : kneeF;
    float runKneeB = sk.motion == Motion::Run ? 12 + 60 * std::clamp(-legB / 40.0f, 0.0f, 1.0f) : kneeB;
    kneeF = k("kneeFront", runKneeF);
    kneeB = k("kneeBack", runKneeB);
    sk.breath = k("breath", 0);
    sk.glow = std::clamp(k("glow", 0), 0.0f, 1.0f);
    float lift = k("lift", 0);
    Vec2 shake{0, 0};
    float headTilt = 0;

    switch (sk.motion) {
    case Motion::Stand:
        // Breathing: the knees give a little and the guard rises with each breath.
        kneeF += 7 * sk.breath;
        kneeB += 7 * sk.breath;
        armF += 4 * sk.breath;
        headTilt = -2 * sk.breath;
        break;
    case Motion::Run:
        // A little spring in each of the clip's two steps.
        lift += 0.018f * std::fabs(std::sin(sk.phase * 4 * kPi));
        break;
    case Motion::Attack:
        if (strikeTime >= 0) {
            sk.strike = strikingLimb(k, strikeTime, sk.strikeFrom, sk.strikeTo);
            if (t < strikeTime) {
                sk.windup = strikeTime > 0 ? t / strikeTime : 1;
                // Coiled: the knees sink as the blow gathers, and the last of it trembles.
                float coil = std::sin(std::min(1.0f, sk.windup * 1.3f) * kPi * 0.5f);
                kneeF += 16 * coil;
                kneeB += 16 * coil;
                float w = std::max(0.0f, sk.windup - 0.6f) / 0.4f;
                shake.x = std::sin(t * 95.0f) * 0.008f * w;
            } else {
                sk.sinceStrike = t - strikeTime;
            }
        }
        break;
    case Motion::Hit: {
        float left = 1 - t / length;
        sk.hitFlash = std::clamp(1 - t / 0.16f, 0.0f, 1.0f);
        shake.x = std::sin(t * 70.0f) * 0.02f * left * left - 0.04f * left;
        headTilt = 22 * left;
        break;
    }
    case Motion::Dying: {
        sk.tumble = std::clamp(k("tumble", t / length), 0.0f, 1.0f);
        // Folding up as it flies: the limbs draw in while the whole body turns over backwards.
        kneeF += 50 * sk.tumble;
        kneeB += 40 * sk.tumble;
        bendF += 40 * sk.tumble;
        bendB += 40 * sk.tumble;
        headTilt = 25;
        break;
    }
    case Motion::Dash:
        break;
    }
    if (in.sinceHit >= 0 && in.sinceHit < kRecoilSeconds && sk.motion != Motion::Dying) {
        // Jolted back by the blow, the head thrown back, whatever the figure was doing.
        float left = 1 - in.sinceHit / kRecoilSeconds;
        sk.hitFlash = std::max(sk.hitFlash, std::clamp(1 - in.sinceHit / 0.16f, 0.0f, 1.0f));
        shake.x += std::sin(in.sinceHit * 70.0f) * 0.02f * left * left - 0.05f * left;
        lean -= 12 * left;
        headTilt += 22 * left;
    }

    sk.lean = lean * kDeg;
    // Legs first, from a hip at the origin; then the whole figure stands on its lower foot.
    Limb lf = swing({0, 0}, b.thigh, b.shin, legF, kneeF, true);
    Limb lb = swing({0, 0}, b.thigh, b.shin, legB, kneeB, true);
    float lowest = std::min(lf.end.y, lb.end.y);
    Vec2 lift2{0, -lowest + b.limb * 0.5f + lift};
    if (b.hover > 0) {
        // A hovering body keeps its hip height whatever its legs do, bobbing slowly.
        lift2.y = b.thigh + b.shin + b.hover + 0.02f * std::sin(in.seconds * 3.1f) + lift;
    }
    lift2 = lift2 + shake;
    auto shift = [&](Limb& l) {
        l.root = l.root + lift2;
        l.joint = l.joint + lift2;
        l.end = l.end + lift2;
    };
    shift(lf);
    shift(lb);
    sk.legFront = lf;
    sk.legBack = lb;
    sk.hip = lift2;

    Vec2 up{std::sin(sk.lean), std::cos(sk.lean)};
    float torso = b.torso * (1 - 0.015f * sk.breath);
    sk.neck = sk.hip + up * torso;
    Vec2 shoulder = sk.neck - up * (b.limb * 0.45f);
    sk.armFront = swing(shoulder, b.upperArm, b.foreArm, armF, bendF, false);
    sk.armBack = swing(shoulder, b.upperArm, b.foreArm, armB, bendB, false);
    Vec2 headUp = rotateVec(up, headTilt * kDeg);
    sk.head = sk.neck + headUp * (b.headR * 0.92f);

    sk.pivot = sk.hip + up * (torso * 0.45f);
    if (sk.tumble >= 0) sk.rotation = sk.tumble * 4.4f + 0.25f;
    return sk;
}

} // namespace game
