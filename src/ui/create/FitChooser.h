#pragma once

#include "core/create/FitSlots.h"
#include "core/puzzle/PuzzleRecord.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace gw {

class PuzzleSession;

// The picture of one fit (or of nothing, for an empty slot). Clicking it
// or giving it the focus is announced as a click; double-clicking it or
// pressing Space on it as a double click.
class FitPictureView : public QWidget
{
    Q_OBJECT

public:
    FitPictureView(bool enlarged, QWidget *parent = nullptr);

    void setFit(const std::optional<PuzzleRecord> &fit);
    bool isEmpty() const { return !m_fit.has_value(); }
    // What the picture says while it shows no fit (nothing by default).
    void setEmptyText(const QString &text);
    QString emptyText() const { return m_emptyText; }

    // Sides in lines of the window's text.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_enlarged;
    std::optional<PuzzleRecord> m_fit;
    QString m_emptyText;
};

// One fit at full size, captioned with its slot's name; changes nothing.
class EnlargedFitView : public QDialog
{
    Q_OBJECT

public:
    EnlargedFitView(const PuzzleRecord &fit, const QString &caption, QWidget *parent = nullptr);

    FitPictureView *picture() const { return m_picture; }

private:
    FitPictureView *m_picture;
};

// The "Created Puzzle" window: the four fits of a run side by side, the
// words the selected fit placed and those it left out, and Save Puzzle,
// which saves the selected fit into the collection as the session's
// puzzle. The fits are different ones; when a run of several attempts
// found fewer, each empty slot says "No other fit found" (after a single
// attempt it stays blank). Empty slots cannot be selected. Nothing
// reaches the session before the fit is written.
class FitChooser : public QDialog
{
    Q_OBJECT

public:
    static constexpr int SlotCount = 4;

    // `entries`: the number of words the run fitted; `attempts`: the
    // attempts (or search steps) it made.
    FitChooser(PuzzleSession &session, FitSlots fits, int entries, int attempts, QWidget *parent = nullptr);

    // Shows the chooser over the fits until the user saves or cancels; true
    // when a fit was saved into the collection (the session then holds it
    // as the current record, reselected in the rebuilt index).
    static bool chooseAndSave(
        PuzzleSession &session, FitSlots fits, int entries, int attempts, QWidget *parent = nullptr);

    // What an empty slot says after a run of several attempts.
    static QString noOtherFitText();

    const FitSlots &fits() const { return m_fits; }

    // The slot's name: "Best Fit" .. "Fourth Best Fit".
    static QString slotName(int slot);

    // The selected slot, 0..3, or -1 before the first selection.
    int selectedSlot() const { return m_selected; }
    // Selects a slot that holds a fit; an empty slot is ignored.
    void selectSlot(int slot);
    // Opens the enlarged view of a slot that holds a fit.
    void showEnlarged(int slot);
    // Save Puzzle. True when the fit was written into the collection.
    bool savePuzzle();
    // Whether Save Puzzle wrote the fit (the editor then closes too).
    bool saved() const { return m_saved; }

    // How the enlarged view is run; by default modally. Tests look at it
    // here.
    using EnlargedRunner = std::function<void(EnlargedFitView &)>;
    void setEnlargedRunner(EnlargedRunner runner) { m_runEnlarged = std::move(runner); }

    // For tests.
    FitPictureView *picture(int slot) const { return m_pictures[std::size_t(slot)]; }
    QLabel *slotLabel(int slot) const { return m_labels[std::size_t(slot)]; }
    QListWidget *includedList() const { return m_included; }
    QListWidget *excludedList() const { return m_excluded; }
    QLabel *includedLabel() const { return m_includedLabel; }
    QLabel *excludedLabel() const { return m_excludedLabel; }
    QLabel *rankLabel() const { return m_rank; }
    QPushButton *saveButton() const { return m_save; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool holdsFit(int slot) const;

    PuzzleSession &m_session;
    const FitSlots m_fits;
    const int m_entries;
    std::array<FitPictureView *, SlotCount> m_pictures{};
    std::array<QLabel *, SlotCount> m_labels{};
    QListWidget *m_included = nullptr;
    QListWidget *m_excluded = nullptr;
    QLabel *m_includedLabel = nullptr;
    QLabel *m_rank = nullptr;
    QLabel *m_excludedLabel = nullptr;
    QPushButton *m_save = nullptr;
    int m_selected = -1;
    bool m_saved = false;
    EnlargedRunner m_runEnlarged;
};

} // namespace gw
