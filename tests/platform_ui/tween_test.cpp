#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/ui/tween.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "ui_test_support.hpp"

#include <cmath>
#include <vector>

namespace swish {
namespace {

using testing::UiTest;

// GoogleTest builds a new fixture for each test, so the target starts at its default transform
// every time.
class TweenTest : public UiTest {
protected:
    GameObject& obj = GameObject::create("Target");
};

TEST_F(TweenTest, ScaleWithDelayHoldsThenLandsExactlyOnItsEndAtDelayPlusDuration) {
    int completed = 0;
    Tweens::scale(obj, 2.0f, 1.0f).setDelay(0.5f).setEase(Ease::OutBack).onComplete([&] {
        ++completed;
    });
    // Steps of 0.1 s do not add up exactly in floats; the end must still come on time.
    for (int i = 0; i < 5; ++i)
        Tweens::tick(0.1f, 0.1f);
    // Exactly the delay has been spent. The tolerance allows for a sliver of progress if the
    // summed steps round slightly above 0.5.
    EXPECT_NEAR(obj.transform().localScale.x, 1, 1e-4) << "moved during its delay";
    for (int i = 0; i < 9; ++i)
        Tweens::tick(0.1f, 0.1f);
    EXPECT_EQ(completed, 0) << "finished early at 1.4 s";
    // At 1.4 s progress is 0.9: near the end value but not on it.
    EXPECT_NE(obj.transform().localScale, Vec3(2));
    Tweens::tick(0.1f, 0.1f);
    EXPECT_EQ(completed, 1);
    // An exact comparison, so the last tick has to leave the end value itself rather than a
    // rounded curve result.
    EXPECT_EQ(obj.transform().localScale, Vec3(2));
}

TEST_F(TweenTest, OnCompleteRunsOnceAndTheHandleGoesInactive) {
    int completed = 0;
    TweenRef t = Tweens::moveLocalX(obj, 5, 0.2f).onComplete([&] { ++completed; });
    EXPECT_TRUE(t.isActive());
    // Runs far past the 0.2 s duration so that a second completion would be counted.
    run(1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.isActive());
    EXPECT_FALSE(t.isPlaying());
    EXPECT_FLOAT_EQ(obj.transform().localPosition.x, 5);
}

// x over time for a linear 0 → 10 move of 1 s per cycle.
float expectedX(LoopType type, float time) {
    // At 2.5 the cycle is 2 and the part within it 0.5, giving 5, 5 and 25 for Restart, Yoyo and
    // Incremental. At 3.75 the cycle is odd, so Yoyo runs backwards: 10 · (1 − 0.75) = 2.5,
    // against 7.5 and 37.5.
    const int cycle = int(std::floor(time));
    const float within = time - float(cycle);
    switch (type) {
    case LoopType::Restart:
        return 10 * within;
    case LoopType::Yoyo:
        return 10 * (cycle % 2 == 0 ? within : 1 - within);
    case LoopType::Incremental:
        return 10 * (float(cycle) + within);
    }
    // Reached only by a value outside the three cases.
    return 0;
}

TEST_F(TweenTest, LoopTypesFollowTheirShapeAndCountCycles) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo, LoopType::Incremental}) {
        SCOPED_TRACE(int(type));
        // The object is shared by all three passes, and a pass can leave x away from 0, which
        // would shift the next start.
        obj.transform().localPosition = Vec3(0);
        int completed = 0;
        TweenRef t =
            Tweens::moveLocalX(obj, 10, 1).setEase(Ease::Linear).setLoops(4, type).onComplete([&] {
                ++completed;
            });
        float time = 0;
        for (float checkpoint : {0.25f, 1.25f, 2.5f, 3.75f}) {
            // After the first, each tick crosses a cycle boundary, so time left over from one
            // cycle has to carry into the next. The checkpoints are multiples of a quarter, which
            // floats hold exactly, so the last tick lands on 4 s without rounding.
            Tweens::tick(checkpoint - time, checkpoint - time);
            time = checkpoint;
            EXPECT_NEAR(obj.transform().localPosition.x, expectedX(type, time), 1e-3) << time;
            EXPECT_EQ(t.completedLoops(), int(std::floor(time)));
        }
        EXPECT_EQ(completed, 0);
        Tweens::tick(0.25f, 0.25f);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t.isActive());
        // After four cycles Yoyo is back at its start, Restart stands at its end value, and
        // Incremental has added 10 four times.
        const float endX = type == LoopType::Yoyo ? 0 : type == LoopType::Restart ? 10 : 40;
        EXPECT_NEAR(obj.transform().localPosition.x, endX, 1e-4);
    }
}

TEST_F(TweenTest, EndlessLoopsKeepRunning) {
    TweenRef t = Tweens::scale(obj, 3.0f, 0.5f).setLoops(-1, LoopType::Yoyo);
    run(20.0f, 0.05f);
    EXPECT_TRUE(t.isActive());
    // 20 s holds 40 cycles of 0.5 s. One less is accepted because 400 float steps may fall just
    // short of the last boundary.
    EXPECT_GE(t.completedLoops(), 39);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        obj.transform().localPosition = Vec3(0);
        int completed = 0;
        TweenRef t = Tweens::moveLocal(obj, Vec3(4, 8, 0), 1)
                         .setEase(Ease::Linear)
                         .setDelay(0.2f)
                         .onComplete([&] { ++completed; });
        // The 0.2 s delay leaves 0.5 s of movement, half of the way to 4.
        run(0.7f);
        const Vec3 midway = obj.transform().localPosition;
        EXPECT_NEAR(midway.x, 2, 1e-3);
        t.kill(complete);
        EXPECT_FALSE(t.isActive());
        EXPECT_EQ(completed, complete ? 1 : 0);
        // A plain kill must not write to the target, so the position is compared exactly with the
        // one read before it.
        EXPECT_EQ(obj.transform().localPosition, complete ? Vec3(4, 8, 0) : midway);
        run(1.0f);
        EXPECT_EQ(completed, complete ? 1 : 0) << "a killed tween came back";
    }
}

TEST_F(TweenTest, CompletingAYoyoWithAnEvenCountEndsAtTheStart) {
    obj.transform().localPosition.x = 1;
    TweenRef t = Tweens::moveLocalX(obj, 9, 1).setLoops(2, LoopType::Yoyo);
    Tweens::tick(0.3f, 0.3f);
    // Called during the first leg, where the nearest end is 9. Completion has to account for both
    // cycles, and the second leads back to 1.
    t.complete();
    EXPECT_FLOAT_EQ(obj.transform().localPosition.x, 1);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheTimeScaleIsZeroAndScaledOnesWait) {
    // From here engine frames advance the tweens, each on its own clock.
    Tweens::install(engine);
    GameObject& other = GameObject::create("Other");
    TweenRef scaled = Tweens::moveLocalX(obj, 10, 0.5f).setEase(Ease::Linear);
    TweenRef unscaled = Tweens::moveLocalX(other, 10, 0.5f).setEase(Ease::Linear).setUpdate(true);
    Time::setTimeScale(0);
    // Twenty frames make 1 s of real time, twice the duration, while game time stands still.
    for (int i = 0; i < 20; ++i)
        engine.frame(0.05f);
    EXPECT_FLOAT_EQ(obj.transform().localPosition.x, 0);
    EXPECT_TRUE(scaled.isActive());
    EXPECT_FLOAT_EQ(other.transform().localPosition.x, 10);
    EXPECT_FALSE(unscaled.isActive());
    // The scaled tween was held, not dropped, so it now runs its full course from 0.
    Time::setTimeScale(1);
    for (int i = 0; i < 20; ++i)
        engine.frame(0.05f);
    EXPECT_FLOAT_EQ(obj.transform().localPosition.x, 10);
}

TEST_F(TweenTest, DestroyingTheTargetEndsItsTweensSilently) {
    Tweens::install(engine);
    // The icon is a child of the target, so destroying the target must also end the tween on the
    // child's component.
    Image& image = GameObject::create("Icon", &obj).addComponent<Image>();
    int completed = 0;
    TweenRef move = Tweens::moveLocalY(obj, 3, 1).onComplete([&] { ++completed; });
    TweenRef fade = Tweens::fade(image, 0, 1).onComplete([&] { ++completed; });
    engine.frame(0.1f);
    GameObject::destroy(obj);
    // 1.5 s goes beyond both durations, so a tween that survived its target would have completed
    // and been counted.
    for (int i = 0; i < 30; ++i)
        engine.frame(0.05f);
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(fade.isActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, KillAllByObjectOrByComponentKeyTakesOnlyThoseTweens) {
    Image& image = obj.addComponent<Image>();
    GameObject& other = GameObject::create("Other");
    TweenRef move = Tweens::moveLocalX(obj, 1, 1);
    TweenRef fill = Tweens::fill(image, 0, 1);
    TweenRef elsewhere = Tweens::moveLocalX(other, 1, 1);
    // A tween on a component is keyed by that component, so this takes the fill and leaves the
    // movement of the same object alone.
    EXPECT_EQ(Tweens::killTarget(&image), 1);
    EXPECT_FALSE(fill.isActive());
    EXPECT_TRUE(move.isActive());
    EXPECT_TRUE(Tweens::isTweening(obj));
    // The fill has already ended and is not counted again.
    EXPECT_EQ(Tweens::killAll(obj), 1);
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(Tweens::isTweening(obj));
    EXPECT_TRUE(elsewhere.isActive());
}

TEST_F(TweenTest, AnEndedHandleDoesNotReachTheTweenThatReusedItsSlot) {
    TweenRef old = Tweens::moveLocalX(obj, 1, 0.1f);
    run(0.2f);
    ASSERT_FALSE(old.isActive());
    TweenRef fresh = Tweens::moveLocalX(obj, 5, 1);
    old.kill();
    // Had these calls reached the new tween, the endless loop or the 3 s delay would keep it from
    // ending within the next second.
    old.setLoops(-1).setDelay(3);
    EXPECT_TRUE(fresh.isActive());
    run(1.0f);
    EXPECT_FALSE(fresh.isActive());
    EXPECT_FLOAT_EQ(obj.transform().localPosition.x, 5);
}

TEST_F(TweenTest, FromStartsAtTheGivenValueAtOnceAndReturnsToTheCurrentOne) {
    obj.transform().localScale = Vec3(1.5f);
    // The tween now runs from 0 to the scale it found, 1.5. The start value is applied by the call
    // itself, which is why it is checked before time advances.
    Tweens::scale(obj, 0.0f, 0.4f).from();
    EXPECT_EQ(obj.transform().localScale, Vec3(0));
    run(0.4f);
    EXPECT_EQ(obj.transform().localScale, Vec3(1.5f));

    // With an argument, from sets the start and the target stays the one given to the tween, here
    // 0.
    Tweens::moveLocalY(obj, 0, 0.4f).from(-2080.0f);
    EXPECT_FLOAT_EQ(obj.transform().localPosition.y, -2080);
    run(0.4f);
    EXPECT_FLOAT_EQ(obj.transform().localPosition.y, 0);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEndsAndRelativeAddsToIt) {
    // In total 1.0 s passes before the first check, of which 0.5 s is movement: 10 + 2 · 0.5 = 11,
    // and finally 12. A start read at creation would give 1 instead.
    Tweens::moveLocalX(obj, 2, 1).setDelay(0.5f).setRelative().setEase(Ease::Linear);
    run(0.3f);
    obj.transform().localPosition.x = 10; // moved by someone else during the delay
    run(0.7f);
    EXPECT_NEAR(obj.transform().localPosition.x, 11, 1e-3);
    run(1.0f);
    EXPECT_FLOAT_EQ(obj.transform().localPosition.x, 12);
}

TEST_F(TweenTest, CallbacksRunInOrderAndACompletionMayChainAnotherTween) {
    std::vector<std::string> calls;
    Tweens::moveLocalX(obj, 10, 0.5f)
        .setEase(Ease::Linear)
        .onStart([&] { calls.push_back("start"); })
        .onUpdate([&] {
            // Folds repeated updates into one entry. Reading the last entry needs a non-empty
            // list, so this depends on the start callback running before the first update.
            if (calls.back() != "update") calls.push_back("update");
        })
        .onComplete([&] {
            calls.push_back("complete");
            // Created while the first tween is completing. It must pick up x = 10 as its start,
            // which gives 15 after half of its 0.5 s.
            Tweens::moveLocalX(obj, 20, 0.5f).setEase(Ease::Linear);
        });
    run(0.5f, 0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "complete"}));
    run(0.25f, 0.05f);
    EXPECT_NEAR(obj.transform().localPosition.x, 15, 1e-3);
}

TEST_F(TweenTest, DelayedCallFiresOnceAfterItsTimeInItsClock) {
    Tweens::install(engine);
    int scaledCalls = 0, realCalls = 0;
    Tweens::delayedCall(0.3f, [&] { ++scaledCalls; });
    Tweens::delayedCall(
        0.3f, [&] { ++realCalls; }, true);
    Time::setTimeScale(0.5f);
    for (int i = 0; i < 4; ++i)
        engine.frame(0.1f); // 0.4 s real, 0.2 s game
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(scaledCalls, 0);
    // Adds 0.5 s of game time, 0.7 s in all, which takes the scaled call past its 0.3 s. The real
    // clock reaches 1.4 s, so a repeating call would show up in the last check.
    for (int i = 0; i < 10; ++i)
        engine.frame(0.1f);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_EQ(realCalls, 1);
}

TEST_F(TweenTest, FadesReachGraphicsAndGroupsAndGroupsMultiplyDown) {
    GameObject& child = GameObject::create("Child", &obj);
    CanvasGroup& outer = obj.addComponent<CanvasGroup>();
    CanvasGroup& inner = child.addComponent<CanvasGroup>();
    Image& image = child.addComponent<Image>();
    image.color = Color::red();
    Tweens::fade(outer, 0.5f, 0.2f);
    Tweens::fade(inner, 0.5f, 0.2f);
    Tweens::color(image, Color::blue().withAlpha(0.8f), 0.2f);
    run(0.2f);
    EXPECT_EQ(image.color, Color::blue().withAlpha(0.8f));
    // The image keeps its own alpha of 0.8. Both groups stand at 0.5, so the drawn alpha is 0.8 ·
    // 0.5 · 0.5 = 0.2.
    EXPECT_FLOAT_EQ(image.drawnColor().a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(image.drawnColor().b, 1);
}

TEST_F(TweenTest, FillIsClampedToTheUnitRange) {
    Image& image = obj.addComponent<Image>();
    image.fillAmount = 0;
    // OutBack passes its end value before settling, so without a clamp the fill would exceed 1 on
    // the way.
    Tweens::fill(image, 1, 0.5f).setEase(Ease::OutBack);
    for (int i = 0; i < 50; ++i) {
        Tweens::tick(0.01f, 0.01f);
        ASSERT_LE(image.fillAmount, 1.0f);
    }
    EXPECT_FLOAT_EQ(image.fillAmount, 1);
}

TEST_F(TweenTest, AnchorTweensMoveTheSameLocalPositionAsTransformTweens) {
    RectTransform& rt = obj.addComponent<RectTransform>();
    obj.transform().localPosition = Vec3(0, -2080, 0);
    Tweens::anchorPosY(rt, 0, 0.2f).setEase(Ease::Linear);
    run(0.1f);
    EXPECT_NEAR(obj.transform().localPosition.y, -1040, 0.5f);
    run(0.1f);
    // Reads the result through the rect, having checked the midpoint through the transform, so
    // both views must agree.
    EXPECT_FLOAT_EQ(rt.anchoredPosition().y, 0);
}

Vec3 turned(Quat q) {
    // Compares where the x axis ends up instead of the quaternions themselves, because q and −q
    // are the same rotation.
    return q * Vec3(1, 0, 0);
}

TEST_F(TweenTest, RotationTakesTheShortWayOrSpinsThroughTheEulerAngles) {
    Tweens::rotateLocal(obj, Vec3(0, 0, 90), 1).setEase(Ease::Linear);
    run(0.5f);
    const float h = std::sqrt(0.5f);
    // Halfway through 90 degrees the axis points at 45 degrees, with both components √0.5.
    EXPECT_NEAR(glm::distance(turned(obj.transform().localRotation), Vec3(h, h, 0)), 0, 1e-3);
    run(0.5f);
    EXPECT_NEAR(glm::distance(turned(obj.transform().localRotation), Vec3(0, 1, 0)), 0, 1e-3);

    // glm takes w first, so this is the identity rotation.
    obj.transform().localRotation = Quat(1, 0, 0, 0);
    // As an orientation, −720 degrees equals no turn at all, so the short way would not move. This
    // mode goes through the angles: 0.125 s gives −90 degrees and 0.25 s gives −180.
    Tweens::rotateLocal(obj, Vec3(0, 0, -720), 1, RotateMode::FastBeyond360).setEase(Ease::Linear);
    run(0.125f, 0.0125f); // a quarter turn clockwise
    EXPECT_NEAR(glm::distance(turned(obj.transform().localRotation), Vec3(0, -1, 0)), 0, 1e-3);
    run(0.125f, 0.0125f);
    EXPECT_NEAR(glm::distance(turned(obj.transform().localRotation), Vec3(-1, 0, 0)), 0, 1e-3);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndSettlesBack) {
    // A fixed seed makes the random shake the same on every run.
    Random::seed(7);
    obj.transform().localPosition = Vec3(3, 4, 0);
    obj.transform().localScale = Vec3(1);
    Tweens::shakePosition(obj, 1, Vec3(2, 1, 0), 10, 90, false);
    Tweens::shakeScale(obj, 1, 0.5f);
    float largest = 0;
    // Stops at 0.99 s, just before the shakes end, so every sample is taken while they run.
    for (int i = 0; i < 99; ++i) {
        Tweens::tick(0.01f, 0.01f);
        const Vec3 off = obj.transform().localPosition - Vec3(3, 4, 0);
        ASSERT_LE(std::abs(off.x), 2 + 1e-4);
        ASSERT_LE(std::abs(off.y), 1 + 1e-4);
        // The strength on z is 0, so that axis may not move even by rounding.
        ASSERT_EQ(off.z, 0);
        largest = std::max(largest, glm::length(off));
    }
    // The bounds above would also hold for a shake that does nothing.
    EXPECT_GT(largest, 0.5f) << "it barely moved";
    // Passes the 1 s end. Both values must return exactly, or repeated shakes would let the object
    // drift.
    Tweens::tick(0.02f, 0.02f);
    EXPECT_EQ(obj.transform().localPosition, Vec3(3, 4, 0));
    EXPECT_EQ(obj.transform().localScale, Vec3(1));
}

TEST_F(TweenTest, GenericTweenDrivesAnyFloat) {
    float volume = 0.2f;
    // The getter supplies the start value, so halfway from 0.2 to 1.0 is 0.6. Both lambdas refer
    // to the local variable, which must live as long as the tween.
    Tweens::to([&] { return volume; }, [&](float v) { volume = v; }, 1.0f, 0.4f)
        .setEase(Ease::Linear);
    run(0.2f);
    EXPECT_NEAR(volume, 0.6f, 1e-3);
    run(0.2f);
    EXPECT_FLOAT_EQ(volume, 1);
}

TEST_F(TweenTest, PausedTweensHoldStill) {
    TweenRef t = Tweens::moveLocalX(obj, 10, 1).setEase(Ease::Linear);
    run(0.3f);
    t.pause();
    EXPECT_TRUE(t.isActive());
    EXPECT_FALSE(t.isPlaying());
    // This second must not count: the 0.7 s after play completes the duration together with the
    // 0.3 s before the pause.
    run(1.0f);
    EXPECT_NEAR(obj.transform().localPosition.x, 3, 1e-3);
    t.play();
    run(0.7f);
    EXPECT_FLOAT_EQ(obj.transform().localPosition.x, 10);
}

TEST_F(TweenTest, SequencePlaysItemsInTurnTogetherAndLoopsFromTheStart) {
    std::vector<float> calledAt;
    float clock = 0;
    Sequence seq = Tweens::sequence();
    // One cycle: scale goes from 1 to 2 during 0–1 s while x moves during 0–0.5 s, scale returns
    // during 1–2 s, a gap lasts until 2.5 s, and then the callback runs. A joined item starts
    // together with the one before it and adds no length here.
    seq.append(Tweens::scale(obj, 2.0f, 1).setEase(Ease::Linear))
        .join(Tweens::moveLocalX(obj, 4, 0.5f).setEase(Ease::Linear))
        .append(Tweens::scale(obj, 1.0f, 1).setEase(Ease::Linear))
        .appendInterval(0.5f)
        .appendCallback([&] { calledAt.push_back(clock); });
    seq.setLoops(2);
    int completed = 0;
    seq.onComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(seq.duration(), 2.5f);

    auto advance = [&](float seconds) {
        // The half-step margin keeps rounding from changing the count, so 0.5 s is always 50
        // ticks.
        for (float t = 0; t + 0.005f < seconds; t += 0.01f) {
            // Moved on before the tick, so a callback inside it records the time at which that
            // tick ends.
            clock += 0.01f;
            Tweens::tick(0.01f, 0.01f);
        }
    };
    advance(0.5f);
    EXPECT_NEAR(obj.transform().localScale.x, 1.5f, 1e-3);
    EXPECT_NEAR(obj.transform().localPosition.x, 4, 1e-3);
    advance(1.0f);
    EXPECT_NEAR(obj.transform().localScale.x, 1.5f, 1e-3); // halfway back down
    advance(1.0f);
    EXPECT_NEAR(obj.transform().localScale.x, 1, 1e-3);
    ASSERT_EQ(calledAt.size(), 1u);
    // The call may fall one step to either side of 2.5 s, because the summed steps are not exact.
    EXPECT_NEAR(calledAt[0], 2.5f, 0.011f);
    advance(0.5f); // second cycle starts over from scale 1
    EXPECT_NEAR(obj.transform().localScale.x, 1.5f, 1e-3);
    // Reaches 5 s, the end of the second and last cycle, so the callback has run twice but
    // completion only once.
    advance(2.0f);
    EXPECT_EQ(calledAt.size(), 2u);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(seq.isActive());
}

TEST_F(TweenTest, KillingASequenceEndsItsChildren) {
    TweenRef child = Tweens::moveLocalX(obj, 4, 1);
    Sequence seq = Tweens::sequence();
    // The tween was made on its own; appending hands it to the sequence, and killing the sequence
    // then ends it too.
    seq.append(child);
    Tweens::tick(0.1f, 0.1f);
    seq.kill();
    EXPECT_FALSE(child.isActive());
    EXPECT_EQ(Tweens::activeCount(), 0);
}

} // namespace
} // namespace swish
