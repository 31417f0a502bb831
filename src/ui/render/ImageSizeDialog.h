#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace gw {

class AppSettings;

// "Image Size": asks for the width in pixels of a picture of the page.
//
//   if (const auto width = ImageSizeDialog::ask(settings, 640, this)) ...
class ImageSizeDialog : public QDialog
{
    Q_OBJECT

public:
    ImageSizeDialog(AppSettings &settings, int width, QWidget *parent = nullptr);

    // The width accepted with OK, or nothing when cancelled.
    static std::optional<int> ask(AppSettings &settings, int width, QWidget *parent = nullptr);

    // Checks the field; closes with the width when it holds one.
    void confirm();
    int width() const { return m_width; }

    // For tests.
    QLineEdit *widthEdit() const { return m_edit; }
    QPushButton *okButton() const { return m_ok; }

private:
    AppSettings &m_settings;
    QLineEdit *m_edit = nullptr;
    QPushButton *m_ok = nullptr;
    int m_width = 0;
};

} // namespace gw
