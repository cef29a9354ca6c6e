// The factories: each binds a getter and a setter of one property to a pooled tween.
#include "platform/core/game_object.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/tween_internal.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

#include <algorithm>

namespace swish {

using tween_detail::Blend;
using tween_detail::Kind;
using tween_detail::Pool;
using tween_detail::TweenData;

namespace {

using Getter = std::function<Vec4()>;
using Setter = std::function<void(Vec4)>;

struct Binding {
    GameObject* owner = nullptr;
    Component* component = nullptr;
    const void* key = nullptr;
    Getter get;
    Setter set;
    Blend blend = Blend::Lerp;
};

TweenRef makeTween(Kind kind, Binding b, Vec4 end, float duration) {
    Pool& pool = Pool::get();
    TweenRef r = pool.create(kind);
    TweenData& t = *pool.find(r);
    if (b.owner) {
        t.hasOwner = true;
        t.ownerRaw = b.owner;
        t.owner = b.owner->ref();
    }
    if (b.component) {
        t.hasComponent = true;
        t.component = b.component->ref<Component>();
    }
    t.key = b.key;
    t.get = std::move(b.get);
    t.set = std::move(b.set);
    t.blend = b.blend;
    t.end = end;
    t.duration = std::max(0.0f, duration);
    return r;
}

// Transform properties read and written through a Ref, so a dead object is never touched.
template <class Get, class Set> Binding transformBinding(GameObject& obj, Get get, Set set) {
    Ref<GameObject> r = obj.ref();
    Binding b;
    b.owner = &obj;
    b.key = &obj.transform();
    b.get = [r, get]() -> Vec4 {
        if (GameObject* o = r.get()) return get(o->transform());
        return Vec4(0);
    };
    b.set = [r, set](Vec4 v) {
        if (GameObject* o = r.get()) set(o->transform(), v);
    };
    return b;
}

template <class C, class Get, class Set> Binding componentBinding(C& c, Get get, Set set) {
    Ref<C> r = c.template ref<C>();
    Binding b;
    b.owner = &c.gameObject();
    b.component = &c;
    b.key = &c;
    b.get = [r, get]() -> Vec4 {
        if (C* p = r.get()) return get(*p);
        return Vec4(0);
    };
    b.set = [r, set](Vec4 v) {
        if (C* p = r.get()) set(*p, v);
    };
    return b;
}

TweenRef moveAxis(GameObject& obj, int axis, float to, float duration, bool world) {
    auto get = [axis, world](Transform& t) {
        return Vec4((world ? t.position() : t.localPosition)[axis], 0, 0, 0);
    };
    auto set = [axis, world](Transform& t, Vec4 v) {
        if (world) {
            Vec3 p = t.position();
            p[axis] = v.x;
            t.setPosition(p);
        } else {
            t.localPosition[axis] = v.x;
        }
    };
    return makeTween(Kind::Value, transformBinding(obj, get, set), Vec4(to, 0, 0, 0), duration);
}

TweenRef scaleAxis(GameObject& obj, int axis, float to, float duration) {
    auto get = [axis](Transform& t) { return Vec4(t.localScale[axis], 0, 0, 0); };
    auto set = [axis](Transform& t, Vec4 v) { t.localScale[axis] = v.x; };
    return makeTween(Kind::Value, transformBinding(obj, get, set), Vec4(to, 0, 0, 0), duration);
}

Vec4 packQuat(Quat q) {
    return Vec4(q.x, q.y, q.z, q.w);
}
Quat unpackQuat(Vec4 v) {
    return Quat(v.w, v.x, v.y, v.z);
}
Vec3 localEuler(const Transform& t) {
    return glm::degrees(glm::eulerAngles(t.localRotation));
}

TweenRef rotateTo(GameObject& obj, Vec3 euler, float duration, RotateMode mode, bool world) {
    if (mode == RotateMode::Fast) {
        auto get = [world](Transform& t) {
            return packQuat(world ? t.rotation() : t.localRotation);
        };
        auto set = [world](Transform& t, Vec4 v) {
            if (world)
                t.setRotation(unpackQuat(v));
            else
                t.localRotation = unpackQuat(v);
        };
        Binding b = transformBinding(obj, get, set);
        b.blend = Blend::Slerp;
        return makeTween(Kind::Value, std::move(b), packQuat(Quat(glm::radians(euler))), duration);
    }
    auto get = [world](Transform& t) { return Vec4(world ? t.eulerAngles() : localEuler(t), 0); };
    auto set = [world](Transform& t, Vec4 v) {
        const Quat q(glm::radians(Vec3(v)));
        if (world)
            t.setRotation(q);
        else
            t.localRotation = q;
    };
    return makeTween(Kind::Value, transformBinding(obj, get, set), Vec4(euler, 0), duration);
}

TweenRef shake(Binding b, float duration, Vec3 strength, int vibrato, float randomness,
               bool fadeOut) {
    TweenRef r = makeTween(Kind::Shake, std::move(b), Vec4(0), duration);
    TweenData& t = *Pool::get().find(r);
    t.strength = strength;
    t.vibrato = std::max(1, vibrato);
    t.randomness = std::clamp(randomness, 0.0f, 180.0f);
    t.fadeOut = fadeOut;
    t.ease = Ease::Linear;
    return r;
}

Binding localPositionBinding(GameObject& obj) {
    return transformBinding(
        obj, [](Transform& t) { return Vec4(t.localPosition, 0); },
        [](Transform& t, Vec4 v) { t.localPosition = Vec3(v); });
}

Binding localScaleBinding(GameObject& obj) {
    return transformBinding(
        obj, [](Transform& t) { return Vec4(t.localScale, 0); },
        [](Transform& t, Vec4 v) { t.localScale = Vec3(v); });
}

} // namespace

TweenRef Tweens::moveLocal(GameObject& obj, Vec3 to, float duration) {
    return makeTween(Kind::Value, localPositionBinding(obj), Vec4(to, 0), duration);
}
TweenRef Tweens::moveLocalX(GameObject& obj, float to, float d) {
    return moveAxis(obj, 0, to, d, false);
}
TweenRef Tweens::moveLocalY(GameObject& obj, float to, float d) {
    return moveAxis(obj, 1, to, d, false);
}
TweenRef Tweens::moveLocalZ(GameObject& obj, float to, float d) {
    return moveAxis(obj, 2, to, d, false);
}

TweenRef Tweens::move(GameObject& obj, Vec3 to, float duration) {
    Binding b = transformBinding(
        obj, [](Transform& t) { return Vec4(t.position(), 0); },
        [](Transform& t, Vec4 v) { t.setPosition(Vec3(v)); });
    return makeTween(Kind::Value, std::move(b), Vec4(to, 0), duration);
}
TweenRef Tweens::moveX(GameObject& obj, float to, float d) {
    return moveAxis(obj, 0, to, d, true);
}
TweenRef Tweens::moveY(GameObject& obj, float to, float d) {
    return moveAxis(obj, 1, to, d, true);
}
TweenRef Tweens::moveZ(GameObject& obj, float to, float d) {
    return moveAxis(obj, 2, to, d, true);
}

TweenRef Tweens::scale(GameObject& obj, Vec3 to, float duration) {
    return makeTween(Kind::Value, localScaleBinding(obj), Vec4(to, 0), duration);
}
TweenRef Tweens::scale(GameObject& obj, float uniform, float duration) {
    return scale(obj, Vec3(uniform), duration);
}
TweenRef Tweens::scaleX(GameObject& obj, float to, float d) {
    return scaleAxis(obj, 0, to, d);
}
TweenRef Tweens::scaleY(GameObject& obj, float to, float d) {
    return scaleAxis(obj, 1, to, d);
}

TweenRef Tweens::rotate(GameObject& obj, Vec3 euler, float duration, RotateMode mode) {
    return rotateTo(obj, euler, duration, mode, true);
}
TweenRef Tweens::rotateLocal(GameObject& obj, Vec3 euler, float duration, RotateMode mode) {
    return rotateTo(obj, euler, duration, mode, false);
}

TweenRef Tweens::anchorPos(RectTransform& rt, Vec2 to, float duration) {
    Binding b = componentBinding(
        rt, [](RectTransform& r) { return Vec4(r.anchoredPosition(), 0, 0); },
        [](RectTransform& r, Vec4 v) { r.setAnchoredPosition(Vec2(v)); });
    return makeTween(Kind::Value, std::move(b), Vec4(to, 0, 0), duration);
}

TweenRef Tweens::anchorPosX(RectTransform& rt, float to, float duration) {
    Binding b = componentBinding(
        rt, [](RectTransform& r) { return Vec4(r.anchoredPosition().x, 0, 0, 0); },
        [](RectTransform& r, Vec4 v) {
            r.setAnchoredPosition({v.x, r.anchoredPosition().y});
        });
    return makeTween(Kind::Value, std::move(b), Vec4(to, 0, 0, 0), duration);
}

TweenRef Tweens::anchorPosY(RectTransform& rt, float to, float duration) {
    Binding b = componentBinding(
        rt, [](RectTransform& r) { return Vec4(r.anchoredPosition().y, 0, 0, 0); },
        [](RectTransform& r, Vec4 v) {
            r.setAnchoredPosition({r.anchoredPosition().x, v.x});
        });
    return makeTween(Kind::Value, std::move(b), Vec4(to, 0, 0, 0), duration);
}

TweenRef Tweens::sizeDelta(RectTransform& rt, Vec2 to, float duration) {
    Binding b = componentBinding(
        rt, [](RectTransform& r) { return Vec4(r.sizeDelta, 0, 0); },
        [](RectTransform& r, Vec4 v) { r.sizeDelta = Vec2(v); });
    return makeTween(Kind::Value, std::move(b), Vec4(to, 0, 0), duration);
}

TweenRef Tweens::fade(Graphic& graphic, float alpha, float duration) {
    Binding b = componentBinding(
        graphic, [](Graphic& g) { return Vec4(g.color.a, 0, 0, 0); },
        [](Graphic& g, Vec4 v) { g.color.a = v.x; });
    return makeTween(Kind::Value, std::move(b), Vec4(alpha, 0, 0, 0), duration);
}

TweenRef Tweens::fade(CanvasGroup& group, float alpha, float duration) {
    Binding b = componentBinding(
        group, [](CanvasGroup& g) { return Vec4(g.alpha, 0, 0, 0); },
        [](CanvasGroup& g, Vec4 v) { g.alpha = v.x; });
    return makeTween(Kind::Value, std::move(b), Vec4(alpha, 0, 0, 0), duration);
}

TweenRef Tweens::color(Graphic& graphic, Color to, float duration) {
    Binding b = componentBinding(
        graphic, [](Graphic& g) { return Vec4(g.color.r, g.color.g, g.color.b, g.color.a); },
        [](Graphic& g, Vec4 v) {
            g.color = Color{v.x, v.y, v.z, v.w};
        });
    return makeTween(Kind::Value, std::move(b), Vec4(to.r, to.g, to.b, to.a), duration);
}

TweenRef Tweens::fill(Image& image, float fillAmount, float duration) {
    Binding b = componentBinding(
        image, [](Image& i) { return Vec4(i.fillAmount, 0, 0, 0); },
        [](Image& i, Vec4 v) { i.setFillAmount(v.x); });
    return makeTween(Kind::Value, std::move(b), Vec4(std::clamp(fillAmount, 0.0f, 1.0f), 0, 0, 0),
                     duration);
}

TweenRef Tweens::shakePosition(GameObject& obj, float duration, Vec3 strength, int vibrato,
                               float randomness, bool fadeOut) {
    return shake(localPositionBinding(obj), duration, strength, vibrato, randomness, fadeOut);
}

TweenRef Tweens::shakePosition(GameObject& obj, float duration, float strength, int vibrato,
                               float randomness, bool fadeOut) {
    return shakePosition(obj, duration, Vec3(strength, strength, 0), vibrato, randomness, fadeOut);
}

TweenRef Tweens::shakeScale(GameObject& obj, float duration, float strength, int vibrato,
                            float randomness, bool fadeOut) {
    return shake(localScaleBinding(obj), duration, Vec3(strength, strength, 0), vibrato, randomness,
                 fadeOut);
}

TweenRef Tweens::shakeRotation(GameObject& obj, float duration, Vec3 strengthDegrees, int vibrato,
                               float randomness, bool fadeOut) {
    Binding b = transformBinding(
        obj, [](Transform& t) { return Vec4(localEuler(t), 0); },
        [](Transform& t, Vec4 v) { t.localRotation = Quat(glm::radians(Vec3(v))); });
    return shake(std::move(b), duration, strengthDegrees, vibrato, randomness, fadeOut);
}

TweenRef Tweens::delayedCall(float seconds, std::function<void()> fn, bool unscaledTime) {
    TweenRef r = makeTween(Kind::Value, Binding{}, Vec4(0), 0);
    TweenData& t = *Pool::get().find(r);
    t.delay = std::max(0.0f, seconds);
    t.delayLeft = t.delay;
    t.unscaled = unscaledTime;
    t.onComplete = std::move(fn);
    return r;
}

TweenRef Tweens::to(std::function<float()> get, std::function<void(float)> set, float end,
                    float duration) {
    Binding b;
    b.get = [get = std::move(get)] { return Vec4(get(), 0, 0, 0); };
    b.set = [set = std::move(set)](Vec4 v) { set(v.x); };
    return makeTween(Kind::Value, std::move(b), Vec4(end, 0, 0, 0), duration);
}

TweenRef Tweens::to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                    float duration) {
    Binding b;
    b.get = [get = std::move(get)] { return Vec4(get(), 0, 0); };
    b.set = [set = std::move(set)](Vec4 v) { set(Vec2(v)); };
    return makeTween(Kind::Value, std::move(b), Vec4(end, 0, 0), duration);
}

TweenRef Tweens::to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                    float duration) {
    Binding b;
    b.get = [get = std::move(get)] { return Vec4(get(), 0); };
    b.set = [set = std::move(set)](Vec4 v) { set(Vec3(v)); };
    return makeTween(Kind::Value, std::move(b), Vec4(end, 0), duration);
}

TweenRef Tweens::to(std::function<Color()> get, std::function<void(Color)> set, Color end,
                    float duration) {
    Binding b;
    b.get = [get = std::move(get)] {
        const Color c = get();
        return Vec4(c.r, c.g, c.b, c.a);
    };
    b.set = [set = std::move(set)](Vec4 v) { set(Color{v.x, v.y, v.z, v.w}); };
    return makeTween(Kind::Value, std::move(b), Vec4(end.r, end.g, end.b, end.a), duration);
}

} // namespace swish
