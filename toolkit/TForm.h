// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEventLoop>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calc/FormatSettings.h"

class QMenuBar;
class TApplication;
class TButton;

// A top-level window whose designed layout (a Qt Designer file beside its
// unit) is loaded when it is created. The layout gives positions, sizes,
// captions, fonts and initial texts (numbers in the window's own decimal
// separator), and binds events to handlers by name:
// a button's OnClick, the window's OnCreate. A name with no handler, or a
// handler no event names, fails the creation loudly. A window made over
// another (`over`) takes input while that one is modal, and closes with it;
// the layout's EscapeCloses lets Esc close a window that has no Cancel button.
// A control whose layout sets GrowsWithWindow takes up what the window grows
// (or shrinks) from the size it first showed at, its designed size.
class TForm : public QWidget {
public:
    explicit TForm(TApplication* owner, QWidget* over = nullptr);

    void Show();        // shows without blocking; brings an open window forward
    int ShowModal();    // shows and blocks the program's other windows until closed
    void Close();       // the main window ends the program; any other is hidden

    std::string Caption() const;

    // How this window reads and writes numbers: its owner's settings.
    const TFormatSettings& Format() const;

    // The handler bound to `name`; raises Exception when there is none.
    const std::function<void()>& Handler(const std::string& name);

    // What running out of memory in this window is told with.
    virtual TMessage OutOfMemoryMessage() const;

    // A menu bar above the designed layout, made at the first call (before
    // the window first shows): the window shows as much taller as the bar,
    // and the layout's controls keep their places (and their geometry)
    // beneath it, in a client area of their own.
    QMenuBar* MenuBar();

    // The buttons that Enter and Esc press, wherever the focus is.
    void SetDefaultButton(TButton* button) { defaultButton_ = button; }
    void SetCancelButton(TButton* button) { cancelButton_ = button; }

protected:
    TApplication* Owner() const { return owner_; }

    // Called by each window's constructor once its layout is set up.
    template <class Form>
    void Loaded(Form* self, std::initializer_list<std::pair<const char*, void (Form::*)()>> handlers)
    {
        std::map<std::string, std::function<void()>> bound;
        for (const auto& [name, method] : handlers)
            bound.emplace(name, [self, method = method] { (self->*method)(); });
        FinishLoading(std::move(bound));
    }

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void EnsureRoomToShow() const;
    void FinishLoading(std::map<std::string, std::function<void()>> handlers);
    void WriteDesignedNumbers();
    void CheckEveryHandlerBound() const;
    void PlaceOnDesktop();
    void FitOuterSize();
    void Grow();
    void PlaceMenuBar();

    TApplication* owner_;
    std::map<std::string, std::function<void()>> handlers_;
    std::set<std::string> used_;
    QSize outerSize_;          // the designed size, frame included
    bool placed_ = false;      // centred once, at the first showing
    bool fitted_ = false;      // client shrunk by the frame the window manager added
    QEventLoop* modalLoop_ = nullptr;  // while ShowModal runs
    TButton* defaultButton_ = nullptr;
    TButton* cancelButton_ = nullptr;
    bool escapeCloses_ = false;
    struct Growing {
        QWidget* control;
        QRect designed;
    };
    std::vector<Growing> growing_;
    QSize shownSize_;  // the client's size at the designed outer size, once shown
    QMenuBar* menuBar_ = nullptr;
    QWidget* client_ = nullptr;  // the designed layout's controls, beneath the menu bar
};
