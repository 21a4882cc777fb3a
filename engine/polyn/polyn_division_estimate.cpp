// The estimate of a division on the text road.
#include "engine/polyn/polyn_internal.h"

namespace vorlan::polyn_detail {

const char* textDivisionRefusal(const PolyList&, const PolyList&) { return nullptr; }

}  // namespace vorlan::polyn_detail
