#pragma once

#include "core/config/Settings.h"
#include "ui/common/UiServices.h"

#include <optional>

class QWidget;

namespace gw {

class AppSettings;

// The file dialog of an import or export, opened on the file last used for
// it (one of the "Last … File" settings); the chosen file is remembered
// there at once. Nothing is remembered when the dialog is cancelled.
std::optional<QString> chooseRememberedFile(
    QWidget *parent, FileDialogRequest request, AppSettings &settings, QString Settings::Misc::*remembered);

} // namespace gw
