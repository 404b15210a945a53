#pragma once

#include <QString>

namespace module {

// The password of the database role ZEBLO_USER is a setting, never built in: the environment
// variable ZEBLO_ROLE_PASSWORD, else the key role_password of the settings file
// zeblo/parametrosvenda.conf in the user's configuration folder. It is never logged or shown.
// The file is not used when others than its owner may read or write it (its mode must be 600 or
// narrower).
QString rolePasswordSettingsFile();
// Raises data::Error with a message that says where to set it when it is missing.
QString rolePassword();

} // namespace module
