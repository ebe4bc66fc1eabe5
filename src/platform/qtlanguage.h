// Qt's own texts in Chinese: the file and print dialogs, their questions, and
// the reasons Qt gives for a failed file operation.
#pragma once

class QCoreApplication;

namespace vantrell::platform {

// Loads Qt's Chinese translations (Debian's qt6-translations-l10n) into the
// application; false when they are not installed, and Qt then speaks English.
bool LoadQtTranslations(QCoreApplication& application);

}  // namespace vantrell::platform
