/*
 * Wraps the service file dialog so an import or export opens on, and saves back to, a Misc setting
 * chosen by a pointer to member.
 */
#include "ui/common/RememberedFile.h"

#include "core/config/AppSettings.h"

namespace gw {

std::optional<QString> chooseRememberedFile(
    QWidget *parent, FileDialogRequest request, AppSettings &settings, QString Settings::Misc::*remembered)
{
    QString &last = settings.settings.misc.*remembered;
    request.initialFile = last;
    auto file = UiServices::instance().fileDialog(parent, request);
    if (file) {
        last = *file;
        settings.save(SettingsGroup::Misc);
    }
    return file;
}

} // namespace gw
