#pragma once

namespace widgets {

// The toolkit's own texts (a text box's context menu, the standard dialogs' buttons and labels)
// in Brazilian Portuguese, as the rest of the module. Installed once on the application; a
// missing translation file leaves them in English, without error.
void installToolkitTranslation();
// Removes what installToolkitTranslation installed (before the application goes).
void removeToolkitTranslation();

} // namespace widgets
