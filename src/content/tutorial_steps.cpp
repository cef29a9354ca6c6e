#include "content/tutorial_steps.hpp"

#include "content/row_reader.hpp"
#include "platform/core/log.hpp"

#include <set>

namespace swish {
namespace {

TutorialStep readStep(RowReader& r) {
    TutorialStep s;
    r.text("id", s.id, Need::NonEmpty);
    r.text("desc", s.desc, Need::Optional);
    r.number("delayBefore", s.delayBefore, 0.0f, 60.0f, Need::Optional);
    int type = static_cast<int>(s.type);
    r.integer("type", type, 0, 1);
    s.type = static_cast<TutorialStepType>(type);
    r.textList("showActions", s.showActions, tutorialActionNames(), Need::Optional);
    r.text("goForHand", s.goForHand, Need::Optional);
    r.text("buttonForClick", s.buttonForClick, Need::Optional);
    r.boolean("autoCheck", s.autoCheck, Need::Optional);
    r.boolean("isSave", s.isSave, Need::Optional);
    r.integer("plusStepForSave", s.plusStepForSave, 0, kTutorialFinishedStep, Need::Optional);
    r.intList("excludeFromCohorts", s.excludeFromCohorts, 0, Need::Optional);
    // A click step points at something; without it the step could never be completed.
    if (r.fieldOk("type") && s.type == TutorialStepType::Click && s.buttonForClick.empty())
        r.fail("buttonForClick", "a click step needs the path of its button");
    return s;
}

void checkList(const std::vector<TutorialStep>& steps, const std::string& file,
               std::vector<ContentError>& errors) {
    if (static_cast<int>(steps.size()) > kTutorialFinishedStep)
        errors.push_back({file, -1, "steps",
                          "expected at most " + std::to_string(kTutorialFinishedStep) +
                              " steps (step " + std::to_string(kTutorialFinishedStep) +
                              " is the finished position of returning players), found " +
                              std::to_string(steps.size())});
    std::set<std::string> seen;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (!seen.insert(steps[i].id).second)
            errors.push_back({file, static_cast<int>(i), "id",
                              "the id \"" + steps[i].id + "\" is used by an earlier step"});
}

} // namespace

const std::vector<std::string>& tutorialActionNames() {
    static const std::vector<std::string> names = {"playWithCoach", "addGift", "hideTutorial",
                                                   "showCareer"};
    return names;
}

std::vector<TutorialStep> parseTutorialSteps(const std::string& text,
                                             std::vector<ContentError>& errors,
                                             const std::string& file) {
    auto steps = readTable<TutorialStep>(text, file, "steps", errors, readStep);
    const std::size_t before = errors.size();
    checkList(steps, file, errors);
    if (errors.size() != before) steps.clear();
    return steps;
}

std::vector<TutorialStep> loadTutorialSteps(const std::filesystem::path& dir,
                                            std::vector<ContentError>& errors) {
    auto text = readContentFile(dir / "tutorial.json", errors);
    return text ? parseTutorialSteps(*text, errors) : std::vector<TutorialStep>{};
}

const std::vector<TutorialStep>& tutorialSteps() {
    // Renewed whenever the content is reloaded (tests switch folders).
    static std::vector<TutorialStep> steps;
    static unsigned loadedGeneration = 0;
    static bool loaded = false;
    if (!loaded || loadedGeneration != ContentLoader::generation()) {
        std::vector<ContentError> errors;
        steps = loadTutorialSteps(ContentLoader::contentDir(), errors);
        for (const auto& e : errors) Log::warn("content: {}", e.toString());
        if (!errors.empty()) Log::warn("content: the tutorial runs without its guided steps");
        loadedGeneration = ContentLoader::generation();
        loaded = true;
    }
    return steps;
}

} // namespace swish
