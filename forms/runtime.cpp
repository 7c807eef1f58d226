#include "forms/runtime.h"

namespace kalvano::forms {

FrameMargins Runtime::frameMargins(FrameKind kind) const {
    // A title bar of 23 pixels above a 3-pixel fixed or 4-pixel sizable border.
    switch (kind) {
        case FrameKind::None: return {0, 0, 0, 0};
        case FrameKind::Fixed: return {3, 26, 3, 3};
        case FrameKind::Sizable: return {4, 27, 4, 4};
    }
    return {};
}

}  // namespace kalvano::forms
