#include "content/content_loader.hpp"
#include "content/row_reader.hpp"

namespace swish {
namespace {

DivisionRecord readDivision(RowReader& r) {
    DivisionRecord d;
    r.text("title", d.title, Need::NonEmpty);
    r.text("badge", d.badge, Need::NonEmpty);
    // A bonus of 1 doubles a chest's cards; more than that would dwarf the chest itself.
    r.number("bonus", d.bonus, 0.0f, 1.0f);
    std::vector<Color> gradient;
    r.colorList("gradient", gradient);
    if (r.fieldOk("gradient") && gradient.size() != 2)
        r.fail("gradient", "expected two colours (top, bottom), found " +
                               std::to_string(gradient.size()));
    else if (gradient.size() == 2)
        d.gradient = {gradient[0], gradient[1]};
    return d;
}

} // namespace

std::vector<DivisionRecord> ContentLoader::parseDivisions(const std::string& text,
                                                          std::vector<ContentError>& errors,
                                                          const std::string& file) {
    auto rows = readTable<DivisionRecord>(text, file, "divisions", errors, readDivision);
    const std::size_t before = errors.size();
    if (!rows.empty() && rows.size() != std::size_t(kDivisionCount))
        errors.push_back({file, -1, "divisions",
                          "expected " + std::to_string(kDivisionCount) + " divisions, found " +
                              std::to_string(rows.size())});
    // Climbing must never cost the player cards.
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].bonus < rows[i - 1].bonus)
            errors.push_back({file, int(i), "bonus", "a higher division gives a smaller bonus"});
    if (errors.size() != before) rows.clear();
    return rows;
}

} // namespace swish
