#include "platform/core/colour.h"

namespace tv {

Colour HoverColor = 255;

} // namespace tv
