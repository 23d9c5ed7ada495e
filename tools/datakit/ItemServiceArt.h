// Pictures of the item service windows: the recipe query form (98) and its answer (99), the
// repair, curse-removal, rename and gift forms (180), the mall's purchase confirmations (203),
// the query and gift buttons and the greeting's paper (4456).
#pragma once

namespace datakit {

class CSglWriter;

void AddItemServiceArt(CSglWriter& package);

}  // namespace datakit
