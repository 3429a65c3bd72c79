// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TForm.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <vector>

#include "calc/Exception.h"
#include "toolkit/AddressSpace.h"
#include "toolkit/CaughtException.h"
#include "toolkit/TApplication.h"
#include "toolkit/TButton.h"
#include "toolkit/TControl.h"
#include "toolkit/TEdit.h"

namespace {

// A screen reader meets our windows as windows (frames), named by their
// captions, not as the plain panels Qt takes a QWidget for.
QAccessibleInterface* AccessibleForm(const QString&, QObject* object)
{
    if (auto* form = dynamic_cast<TForm*>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

}  // namespace

TForm::TForm(TApplication* owner, QWidget* over) : QWidget(over, Qt::Window), owner_(owner)
{
    static const bool installed = (QAccessible::installFactory(AccessibleForm), true);
    (void)installed;
}

TMessage TForm::OutOfMemoryMessage() const
{
    return ::OutOfMemoryMessage();
}

std::string TForm::Caption() const
{
    return windowTitle().toStdString();
}

const TFormatSettings& TForm::Format() const
{
    return owner_ != nullptr ? owner_->Format() : kCommaSettings;
}

// The layouts write their numbers with a comma; every locale reads the
// window's first texts as they are shown.
void TForm::WriteDesignedNumbers()
{
    const QString separator = QString::fromStdString(Format().DecimalSeparator);
    // TEdit has no meta-object: findChildren<TEdit*> would also match the
    // line edit inside a spin box, and newer Qt refuses to compile it.
    for (QLineEdit* line : findChildren<QLineEdit*>())
        if (auto* edit = dynamic_cast<TEdit*>(line))
            edit->setText(edit->text().replace(QLatin1Char(','), separator));
}

void TForm::FinishLoading(std::map<std::string, std::function<void()>> handlers)
{
    handlers_ = std::move(handlers);
    outerSize_ = size();
    WriteDesignedNumbers();
    // Controls first, then their set-up: a label's set-up may replace the
    // helper objects it owns, which are children too.
    std::vector<TControl*> controls;
    for (QObject* child : findChildren<QObject*>()) {
        if (auto* control = dynamic_cast<TControl*>(child))
            controls.push_back(control);
    }
    for (TControl* control : controls)
        control->Loaded(*this);
    for (QWidget* child : findChildren<QWidget*>())
        if (child->property("GrowsWithWindow").toBool())
            growing_.push_back({child, child->geometry()});
    escapeCloses_ = property("EscapeCloses").toBool();
    const std::string onCreate = property("OnCreate").toString().toStdString();
    const std::function<void()>* create = onCreate.empty() ? nullptr : &Handler(onCreate);
    CheckEveryHandlerBound();
    if (create != nullptr)
        (*create)();
}

const std::function<void()>& TForm::Handler(const std::string& name)
{
    const auto found = handlers_.find(name);
    if (found == handlers_.end())
        throw Exception(TMessage{USER_TEXT("TForm", "Окно «%1»: обработчик «%2» из макета не найден."),
                                 {objectName().toStdString(), name}});
    used_.insert(name);
    return found->second;
}

void TForm::CheckEveryHandlerBound() const
{
    for (const auto& [name, handler] : handlers_) {
        if (used_.count(name) == 0)
            throw Exception(TMessage{USER_TEXT("TForm", "Окно «%1»: обработчик «%2» не привязан ни к одному событию макета."),
                                     {objectName().toStdString(), name}});
    }
}

// A window about to appear asks the display for memory that Qt does not
// check it got: refused first, with the window's memory message.
void TForm::EnsureRoomToShow() const
{
    if (!isVisible())
        RefuseUnlessAvailable(kNewWindowBytes);
}

void TForm::Show()
{
    EnsureRoomToShow();
    PlaceOnDesktop();
    show();
    raise();
    activateWindow();
}

int TForm::ShowModal()
{
    EnsureRoomToShow();
    if (isVisible())
        hide();
    setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);  // until hidden, or the program ends
    modalLoop_ = nullptr;
    setWindowModality(Qt::NonModal);
    return 0;
}

void TForm::hideEvent(QHideEvent* event)
{
    Application->Dispatch([&] {
        QWidget::hideEvent(event);
        // TForm has no meta-object of its own: findChildren<TForm*> would find every widget.
        for (QObject* child : children())
            if (auto* over = dynamic_cast<TForm*>(child))
                over->Close();
        if (modalLoop_ != nullptr)
            modalLoop_->quit();
    });
}

void TForm::Close()
{
    close();
}

void TForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    Application->Dispatch([&] {
        if (owner_ != nullptr && owner_->MainForm() == this)
            owner_->Terminate();
    });
}

// Edit boxes pass Enter and Esc on to their window, as dialogs expect.
void TForm::keyPressEvent(QKeyEvent* event)
{
    Application->Dispatch([&] {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        TButton* button = enter ? defaultButton_ : event->key() == Qt::Key_Escape ? cancelButton_ : nullptr;
        if (button != nullptr && button->isEnabled())
            button->Click();
        else if (event->key() == Qt::Key_Escape && escapeCloses_)
            Close();
        else
            QWidget::keyPressEvent(event);
    });
}

void TForm::PlaceOnDesktop()
{
    if (placed_)
        return;
    placed_ = true;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen != nullptr ? screen->availableGeometry() : QRect();
    if (menuBar_ != nullptr)  // its menus are in it by now
        outerSize_.rheight() += menuBar_->sizeHint().height();
    if (!desktop.isEmpty())
        outerSize_ = outerSize_.boundedTo(desktop.size());  // a large design on a small or scaled screen
    resize(outerSize_);
    if (!desktop.isEmpty())
        move(desktop.x() + (desktop.width() - outerSize_.width()) / 2,
             desktop.y() + (desktop.height() - outerSize_.height()) / 2);
}

bool TForm::event(QEvent* event)
{
    bool handled = false;
    Application->Dispatch([&] {
        handled = QWidget::event(event);
        if (event->type() == QEvent::Move || event->type() == QEvent::Show)
            FitOuterSize();
        if (event->type() == QEvent::Show && !shownSize_.isValid())
            shownSize_ = size();
        if (event->type() == QEvent::Resize) {
            PlaceMenuBar();
            Grow();
        }
    });
    return handled;
}

QMenuBar* TForm::MenuBar()
{
    if (menuBar_ != nullptr)
        return menuBar_;
    client_ = new QWidget(this);
    client_->setGeometry(rect());
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != client_ && !child->isWindow())
            child->setParent(client_);  // in their order: the tab order stays
    menuBar_ = new QMenuBar(this);
    PlaceMenuBar();
    return menuBar_;
}

void TForm::PlaceMenuBar()
{
    if (menuBar_ == nullptr)
        return;
    const int height = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, width(), height);
    client_->setGeometry(0, height, width(), this->height() - height);
}

// The layout's sizes include the frame; Qt sizes the client. Once the window
// manager has framed the window, the client gives the frame its share.
void TForm::FitOuterSize()
{
    if (fitted_ || !isVisible())
        return;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.width() <= 0 && frame.height() <= 0)
        return;
    fitted_ = true;
    shownSize_ = outerSize_ - frame;
    resize(shownSize_);
}

// Growing controls keep their designed distance from the window's right and
// bottom edges as the window changes from the size it first showed at.
void TForm::Grow()
{
    if (!shownSize_.isValid())
        return;
    const QSize change = size() - shownSize_;
    for (const Growing& g : growing_)
        g.control->setGeometry(QRect(g.designed.topLeft(),
                                     (g.designed.size() + change).expandedTo(g.designed.size() / 2)));
}
