#include "content/lesson_content.hpp"

#include "content/row_reader.hpp"
#include "platform/core/log.hpp"

namespace swish {

std::optional<LessonRules> parseLessonRules(const std::string& text,
                                            std::vector<ContentError>& errors,
                                            const std::string& file) {
    auto doc = parseJsonDocument(text, file, errors);
    if (!doc) return std::nullopt;
    LessonRules rules;
    RowReader r(*doc, file, -1, errors);
    r.number("naturalSwipe", rules.naturalSwipe, 0.05f, 1.0f);
    r.number("easedSwipe", rules.easedSwipe, 0.05f, 1.0f);
    r.number("swipeGain", rules.swipeGain, 0.0f, 1.0f);
    r.number("easedFrom", rules.easedFrom, 0.0f, 1.0f);
    r.number("easedTo", rules.easedTo, 0.0f, 1.0f);
    if (r.fieldOk("easedFrom") && r.fieldOk("easedTo") &&
        !(rules.easedFrom <= rules.naturalSwipe && rules.naturalSwipe <= rules.easedTo))
        r.fail("naturalSwipe", "expected a length from easedFrom to easedTo");
    r.number("assistPrecision", rules.assistPrecision, 0.0f, 10.0f);
    r.number("handSwipe", rules.handSwipe, 0.05f, 0.8f);
    r.text("hintHarder", rules.hintHarder, Need::NonEmpty);
    r.text("hintSofter", rules.hintSofter, Need::NonEmpty);
    r.text("hintStraighter", rules.hintStraighter, Need::NonEmpty);
    if (!r.ok()) return std::nullopt;
    return rules;
}

std::optional<LessonRules> loadLessonRules(const std::filesystem::path& dir,
                                           std::vector<ContentError>& errors) {
    auto text = readContentFile(dir / "lesson.json", errors);
    return text ? parseLessonRules(*text, errors) : std::nullopt;
}

const LessonRules& lessonRules() {
    // Renewed whenever the content is reloaded (tests switch folders).
    static LessonRules rules;
    static unsigned loadedGeneration = 0;
    static bool loaded = false;
    if (!loaded || loadedGeneration != ContentLoader::generation()) {
        std::vector<ContentError> errors;
        rules = loadLessonRules(ContentLoader::contentDir(), errors).value_or(LessonRules{});
        for (const auto& e : errors)
            Log::warn("content: {}", e.toString());
        if (!errors.empty()) Log::warn("content: the lesson runs with the career's throw");
        loadedGeneration = ContentLoader::generation();
        loaded = true;
    }
    return rules;
}

} // namespace swish
