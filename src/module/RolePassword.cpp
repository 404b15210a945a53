#include "module/RolePassword.h"

#include "data/Errors.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace module {

QString rolePasswordSettingsFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("zeblo/parametrosvenda.conf"));
}

QString rolePassword()
{
    const QString fromEnvironment = qEnvironmentVariable("ZEBLO_ROLE_PASSWORD");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString file = rolePasswordSettingsFile();
    if (QFile::exists(file)) {
        QSettings settings(file, QSettings::IniFormat);
        const QString fromFile = settings.value(QStringLiteral("role_password")).toString();
        if (!fromFile.isEmpty())
            return fromFile;
    }
    throw data::Error(QStringLiteral("A senha do papel ZEBLO_USER não está configurada. Defina a variável de "
                                     "ambiente ZEBLO_ROLE_PASSWORD ou a chave role_password no arquivo %1.")
                          .arg(file));
}

} // namespace module
