/*
 * Looks for the role's password in the environment, then in the settings file, and raises
 * data::Error when neither gives one. Nothing is kept between calls, so each connect that needs
 * the role looks it up again.
 */
#include "module/RolePassword.h"

#include "data/Errors.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <sys/stat.h>

namespace module {

QString rolePasswordSettingsFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("zeblo/parametrosvenda.conf"));
}

QString rolePassword()
{
    const QString fromEnvironment = qEnvironmentVariable("ZEBLO_ROLE_PASSWORD");
    // An empty variable counts as unset. A filled one wins before the file or its permissions are
    // looked at.
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString file = rolePasswordSettingsFile();
    if (QFile::exists(file)) {
        // As ssh does with its keys: a password that others may read, or change, is no secret.
        struct stat status {};
        // Any read or write bit for group or others refuses the file: 640 fails on group read, 600
        // passes. Execute bits are not tested.
        if (stat(QFile::encodeName(file).constData(), &status) == 0 &&
            (status.st_mode & (S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH)) != 0)
            throw data::Error(QStringLiteral("O arquivo %1 guarda a senha do papel ZEBLO_USER e outros usuários podem lê-lo "
                                             "ou alterá-lo (permissões %2); ele não é usado assim. Deixe-o só para o dono: "
                                             "chmod 600 %1")
                                  .arg(file, QString::number(status.st_mode & 0777, 8)));
        QSettings settings(file, QSettings::IniFormat);
        const QString fromFile = settings.value(QStringLiteral("role_password")).toString();
        // An empty or absent key ends in the same error as an absent file.
        if (!fromFile.isEmpty())
            return fromFile;
    }
    throw data::Error(QStringLiteral("A senha do papel ZEBLO_USER não está configurada. Defina a variável de "
                                     "ambiente ZEBLO_ROLE_PASSWORD ou a chave role_password no arquivo %1.")
                          .arg(file));
}

} // namespace module
