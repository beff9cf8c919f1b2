/*
 * Builds the JSON for suggested pairs, shared by the full suggestion and the note on a described
 * step.
 */
#include "tools/suggest/suggestion_json.h"

Json PairsJson(const std::vector<PointPair>& pairs)
{
    Json points = Json::array();
    for (const PointPair& pair : pairs) {
        points.push_back(
            {{"a", {FloatValue(pair.a.x), FloatValue(pair.a.y)}}, {"b", {FloatValue(pair.b.x), FloatValue(pair.b.y)}}});
    }
    return points;
}

Json SuggestionJson(const PointSuggestion& suggestion)
{
    Json json = {{"method", suggestion.method}, {"points", PairsJson(suggestion.pairs)}};
    // Feature matches have no landmarks, so the key is left out rather than written as an empty
    // list.
    if (!suggestion.landmarks.empty()) {
        json["landmarks"] = suggestion.landmarks;
    }
    return json;
}
