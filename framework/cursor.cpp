/*
 * Hands out cursor objects and makes their window system cursors when first needed. A resource
 * cursor is decoded at its first request and kept by id, so later requests return the same
 * pointer, which stays owned by the table.
 */
#include "framework/cursor.h"

#include "framework/icon_file.h"
#include "framework/native/cursor.h"
#include "framework/native_conversions.h"
#include "framework/resources.h"

#include <map>
#include <memory>

namespace {

// The cursors handed out: the standard arrow and those read from resources,
// each made once. Never destroyed: windows that outlive main() may still
// show them.
struct Cursors {
    CursorObject arrow{true, {}, {}, 0};
    std::map<UINT, std::unique_ptr<CursorObject>> byResource;
};

Cursors& TheCursors()
{
    static Cursors& cursors = *new Cursors;
    return cursors;
}

}  // namespace

HCURSOR LoadStandardCursor(int id)
{
    return id == IDC_ARROW ? &TheCursors().arrow : nullptr;
}

HCURSOR LoadCursorResource(UINT id)
{
    auto& byResource = TheCursors().byResource;
    auto found = byResource.find(id);
    if (found != byResource.end()) {
        return found->second.get();
    }
    ResourceData data = FindResource(id, ResourceKind::Cursor);
    if (!data.data) {
        return nullptr;
    }
    auto cursor = std::make_unique<CursorObject>();
    if (!ReadIconFile(data.data, data.size, &cursor->image, &cursor->hotSpot)) {
        return nullptr;
    }
    // The plain pointer is taken first because the move empties cursor. Failed reads return before
    // this and are not stored, so the next request tries again.
    HCURSOR result = cursor.get();
    byResource[id] = std::move(cursor);
    return result;
}

native::Cursor NativeCursor(HCURSOR cursor)
{
    if (!cursor) {
        return 0;
    }
    // A result of 0 does not count as made, so a later call tries again.
    if (!cursor->native) {
        cursor->native = native::CreateCursor(
            native::CursorImage{cursor->standard, ImageOf(&cursor->image), ToNative(cursor->hotSpot)});
    }
    return cursor->native;
}
