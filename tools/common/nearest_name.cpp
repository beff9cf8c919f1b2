/*
 * Finds the likeliest intended name by computing an edit distance to each candidate and keeping
 * the smallest within a limit that grows with the typed length. DidYouMean wraps the result for
 * the end of an error message.
 */
#include "tools/common/nearest_name.h"

#include <algorithm>
#include <cctype>

namespace {

// Letters added, dropped, changed or swapped with a neighbour to turn one
// text into the other, ignoring case.
size_t EditDistance(const std::string& a, const std::string& b)
{
    const auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    };
    // d[i][j] is the distance between the first i letters of a and the first j of b; row and
    // column 0 are pure drops and additions.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) {
        d[i][0] = i;
    }
    for (size_t j = 0; j <= b.size(); ++j) {
        d[0][j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t change = same(a[i - 1], b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // Two swapped neighbours cost one step, not two: "setp" is 1 away from "step".
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1])) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

std::string NearestName(const std::string& typed, const std::vector<std::string>& names)
{
    // One slip in a short name, up to three in a long one.
    const size_t allowed = std::clamp<size_t>(typed.size() / 3, 1, 3);
    std::string nearest;
    // Starting one above the limit lets a distance equal to it still win; on a tie the earlier
    // name stays.
    size_t best = allowed + 1;
    for (const std::string& name : names) {
        const size_t distance = EditDistance(typed, name);
        if (distance < best) {
            best = distance;
            nearest = name;
        }
    }
    return nearest;
}

std::string DidYouMean(const std::string& typed, const std::vector<std::string>& names)
{
    const std::string nearest = NearestName(typed, names);
    return nearest.empty() ? "" : " (did you mean " + nearest + "?)";
}
