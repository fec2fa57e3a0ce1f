/*
 * Formats attribution numbers through the engine's own fixed-point formatter.
 */
#include "service/FirebaseFormat.h"

#include "engine/core/NumberText.h"

namespace Zelto::FirebaseFormat {

std::string F18(double value) { return eng::NumberText::Fixed(value, 18); }

}  // namespace Zelto::FirebaseFormat
