#pragma once
// Whether a GL context is current on this thread. GL objects released after their context
// is gone (a material kept past the window's life, say) are left to the driver instead of
// calling into a GL that no longer exists.

namespace pigmenta {

bool HasCurrentGlContext();

}  // namespace pigmenta
