#pragma once
#include "content/content_loader.hpp"
#include "records/tutorial_step.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace swish {

// Returning players from before the cohorts are put at this step, which must read as finished,
// so the list may hold at most this many steps.
inline constexpr int kTutorialFinishedStep = 29;

// The commands a step's action list may name.
const std::vector<std::string>& tutorialActionNames();

// The guided step list (tutorial.json). A broken file gives an empty list (no guidance) and its
// errors; it never throws.
std::vector<TutorialStep> parseTutorialSteps(const std::string& text,
                                             std::vector<ContentError>& errors,
                                             const std::string& file = "tutorial.json");
std::vector<TutorialStep> loadTutorialSteps(const std::filesystem::path& dir,
                                            std::vector<ContentError>& errors);

// The list of the content folder, read on first use; problems are logged.
const std::vector<TutorialStep>& tutorialSteps();

} // namespace swish
