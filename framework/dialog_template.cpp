/*
 * Turns the text form of a dialog template into a DialogTemplate. ParseDialogTemplate takes the
 * text line by line, has Tokenize split each into words, handles caption, size and font itself and
 * passes anything else to ParseControl. A single bad line makes the whole template fail, and the
 * output may then be partly filled, so callers must check the result. LoadDialogTemplate feeds the
 * same parser from a resource.
 */
#include "framework/dialog_template.h"

#include "framework/resources.h"

#include <cstdlib>
#include <sstream>

namespace {

// Splits a line into words and quoted strings ("\n", "\"" and "\\" escapes).
bool Tokenize(const std::string& line, std::vector<std::string>* tokens)
{
    size_t i = 0;
    while (i < line.size()) {
        // Counting '\r' as a separator lets files with "\r\n" line ends parse like those with
        // "\n".
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string token;
        if (line[i] == '"') {
            // A quoted string becomes one token even when it is empty, so "" can stand for an
            // empty text.
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size()) {
                    char e = line[i++];
                    // Apart from 'n', the character after the backslash stands for itself.
                    token += e == 'n' ? '\n' : e;
                } else {
                    token += c;
                }
            }
            if (!closed) {
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                token += line[i++];
            }
        }
        tokens->push_back(token);
    }
    return true;
}

// Accepts a whole decimal number from -100000 to 100000; *out is left alone on failure.
bool Number(const std::string& text, int* out)
{
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // Trailing characters, as in "12x", leave end before the terminator and are refused. The range
    // also keeps the sum of a position and a size far from int overflow.
    if (*end != '\0' || v < -100000 || v > 100000) {
        return false;
    }
    *out = int(v);
    return true;
}

// "<kind> id x y cx cy [flags...] text-or-icon"
bool ParseControl(const std::vector<std::string>& t, DialogControl* c)
{
    const std::string& kind = t[0];
    if (kind == "pushbutton") {
        c->kind = DialogControl::Kind::PushButton;
    } else if (kind == "checkbox") {
        c->kind = DialogControl::Kind::CheckBox;
    } else if (kind == "text") {
        c->kind = DialogControl::Kind::StaticText;
    } else if (kind == "icon") {
        c->kind = DialogControl::Kind::StaticIcon;
    } else {
        return false;
    }
    int v[5];
    // Seven words are the least: the kind, five numbers and the final text or icon.
    if (t.size() < 7) {
        return false;
    }
    for (int i = 0; i < 5; ++i) {
        if (!Number(t[size_t(i) + 1], &v[i])) {
            return false;
        }
    }
    c->id = v[0];
    // The file gives width and height, the rectangle holds edges: 55 90 50 14 becomes left 55, top
    // 90, right 105, bottom 104.
    c->rect = RECT{v[1], v[2], v[1] + v[3], v[2] + v[4]};
    // Flags lie between the numbers and the last word, which is taken as the text or icon. In a
    // line of eight words only word 6 is a flag; with seven there is none.
    for (size_t i = 6; i + 1 < t.size(); ++i) {
        if (t[i] == "default") {
            c->defaultButton = true;
        } else if (t[i] == "noprefix") {
            c->noPrefix = true;
        } else {
            return false;
        }
    }
    if (c->kind == DialogControl::Kind::StaticIcon) {
        return Number(t.back(), &c->icon);
    }
    c->text = t.back();
    return true;
}

}  // namespace

bool ParseDialogTemplate(const char* text, size_t size, DialogTemplate* out)
{
    if (!text || !out) {
        return false;
    }
    *out = DialogTemplate{};
    std::istringstream in(std::string(text, size));
    std::string line;
    bool sized = false;
    while (std::getline(in, line)) {
        std::vector<std::string> t;
        if (!Tokenize(line, &t)) {
            return false;
        }
        // A blank line gives no tokens, so that test must come before t[0] is read.
        if (t.empty() || t[0][0] == '#') {
            continue;
        }
        if (t[0] == "caption" && t.size() == 2) {
            out->caption = t[1];
        } else if (t[0] == "size" && t.size() == 3) {
            // Both sides must be positive; sized also records that a size line was seen, without
            // which the template is refused at the end.
            sized = Number(t[1], &out->cx) && Number(t[2], &out->cy) && out->cx > 0 && out->cy > 0;
            if (!sized) {
                return false;
            }
        } else if (t[0] == "font" && t.size() == 5) {
            if (!Number(t[1], &out->pointSize) || !Number(t[2], &out->weight) || !Number(t[3], &out->charSet) ||
                out->pointSize <= 0) {
                return false;
            }
            out->face = t[4];
        } else {
            // A caption, size or font line with the wrong number of words also lands here and is
            // refused as an unknown kind.
            DialogControl control;
            if (!ParseControl(t, &control)) {
                return false;
            }
            out->controls.push_back(control);
        }
    }
    return sized;
}

bool LoadDialogTemplate(UINT id, DialogTemplate* out)
{
    ResourceData data = FindResource(id, ResourceKind::Dialog);
    if (!data.data) {
        return false;
    }
    return ParseDialogTemplate(reinterpret_cast<const char*>(data.data), data.size, out);
}
