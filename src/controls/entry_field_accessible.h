#pragma once

namespace punctora {

// The line edit inside a date or time field, as screen readers see it: a spin box named by
// the field's label (a label may point at the field or at its line edit), whose value is the
// text, read and edited through the line edit. Calling again does nothing.
void InstallEntryFieldAccessibility();

} // namespace punctora
