#pragma once
#include "content/content_loader.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace swish {

// How the first-throws lesson forgives a new player's flick, and what it says after a miss
// (lesson.json). The defaults are the career's throw with no help and no words: a broken file
// leaves the lesson playable, only harder.
struct LessonRules {
    // The flick a new player makes without thinking, the swipe length the lesson's throw turns
    // it into, and how much of the difference from it is kept: a swipe v from easedFrom to
    // easedTo throws like easedSwipe + (v - naturalSwipe) x swipeGain, and beyond them the rest
    // of the swipe counts in full.
    float naturalSwipe = 0;
    float easedSwipe = 0;
    float swipeGain = 1;
    float easedFrom = 0, easedTo = 1;
    // The hoop assist's strength in the lesson, as a Precision total per hundred; the gear's
    // own counts when it is stronger.
    float assistPrecision = 0;
    // Share of the screen height the hand moves up from the ball: a flick that scores.
    float handSwipe = 0.5f;
    // Said after a miss that fell short, went long, or went past the side of the ring.
    std::string hintHarder, hintSofter, hintStraighter;
};

// A broken file gives nullopt and its errors; it never throws.
std::optional<LessonRules> parseLessonRules(const std::string& text,
                                            std::vector<ContentError>& errors,
                                            const std::string& file = "lesson.json");
std::optional<LessonRules> loadLessonRules(const std::filesystem::path& dir,
                                           std::vector<ContentError>& errors);

// The rules of the content folder, read on first use (again after a reload); problems are
// logged and the defaults used.
const LessonRules& lessonRules();

} // namespace swish
