// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_dialog.h"

#include "app/version.h"
#include "results/column_sets.h"
#include "settings/settings_codec.h"
#include "ui/changed_part_delegate.h"
#include "ui/compare_pane.h"
#include "ui/controls.h"
#include "ui/number_edit.h"
#include "ui/result_view.h"
#include "ui/setting_controls.h"
#include "ui/ui_resources.h"
#include "ui/window_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>

namespace sorvane::ui {
namespace {

// The title's form; %1 is the version.
constexpr const char* kTitleFormat = "Sorvane v%1 - sorvane.org";
// Four ticks a second; the job-end notifier set in the constructor calls for one more at once when
// a job ends.
constexpr int kStatusPeriodMs = 250;

// Makes the widget for one table entry, as a child of parent, which deletes it. The label is used
// just by the kinds that show text of their own. A kind without a case gives null, which
// BuildControls would store and later lookups would hand out.
QWidget* MakeControl(const ControlDefinition& definition, QWidget* parent) {
    const QString label = QString::fromUtf8(definition.label);
    switch (definition.kind) {
    case ControlKind::ComboBox:
        return new QComboBox(parent);
    case ControlKind::Label:
        return new QLabel(label, parent);
    case ControlKind::Edit:
        return new QLineEdit(parent);
    case ControlKind::NumberEdit:
        return new NumberEdit(parent);
    case ControlKind::Button:
    case ControlKind::DefaultButton: {
        auto* button = new QPushButton(label, parent);
        // Enter on a focused button presses it, as in a dialog; elsewhere it presses the
        // action button (keyPressEvent).
        button->setAutoDefault(true);
        button->setDefault(definition.kind == ControlKind::DefaultButton);
        return button;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(label, parent);
    case ControlKind::List:
        return new ResultView(parent);
    case ControlKind::ComparePane:
        return new ComparePane(parent);
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        bar->setAccessibleName("Progress");
        // Hidden explicitly, so that showing the window does not show the bar along with its other
        // children.
        bar->hide();
        return bar;
    }
    case ControlKind::FolderBox: {
        auto* box = new QComboBox(parent);
        // Being editable gives the box the line edit that TextBox returns; without it
        // TextBox(kFolder) would be null.
        box->setEditable(true);
        return box;
    }
    }
    return nullptr;
}

} // namespace

// The order of the steps matters. The controls come first, since the later steps look them up by
// id. The lists get their items before FillFromSettings, which checks a saved index against the
// item count. ConnectHandlers follows the filling, so the handlers it connects do not hear of the
// values being put in.
MainDialog::MainDialog(AppState& app, ResultList& list, JobWorker& worker, QWidget* parent)
    : QWidget(parent), app_(app), list_(list), worker_(worker) {
    InitUiResources();
    setWindowTitle(QString::fromLatin1(kTitleFormat).arg(QString::fromLatin1(kVersion)));
    setWindowIcon(QIcon(":/icons/sorvane.png"));
    // A window of its own rather than a dialog, so that window managers let it be maximised.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setAcceptDrops(true);
    BuildControls();
    SetUpKeyboardAndNames();

    // A window starts with the test run on, whatever was set before; FillFromSettings reads this
    // value for the check box, so it must be set by then.
    app_.testRun = 1;
    app_.jobState = JobState::Idle;
    statusTimer_.setInterval(kStatusPeriodMs);
    connect(&statusTimer_, &QTimer::timeout, this, &MainDialog::StatusTick);
    statusTimer_.start();

    FillLists();
    SetUpList();
    UpdateLights();

    SetUpFolderBox();
    FillFromSettings();
    HideOptionControls();
    LayOutControls(*this, [this](int id) { return Control(id); });
    FollowFont();
    resize(PreferredSize());
    FitToScreen();
    RestoreGeometry();
    ConnectHandlers();
    SetUpUndo();
    SetUpChosenFiles();
    SetUpLivePreview();
    SetUpComparePane();
    desktop_ = std::make_unique<DesktopSignals>();
    changedPart_ = new ChangedPartDelegate(0, view_);
    // The queued call runs StatusTick on the window's own thread, whichever thread the notifier is
    // called from, and saves waiting up to 250 ms for the next tick.
    worker_.SetJobEndNotifier(
        [this] { QMetaObject::invokeMethod(this, &MainDialog::StatusTick, Qt::QueuedConnection); });
}

MainDialog::~MainDialog() {
    // Its thread calls back into this window, which must still be whole.
    previewWorker_.reset();
    // The worker is only referred to here and can outlive the window, while the notifier holds a
    // pointer to this window.
    worker_.SetJobEndNotifier(nullptr);
    // Hiding the window moves the focus, and a box that loses it says so; neither the filter
    // nor the handlers may hear of it after this object's own members are gone.
    for (QObject* child : findChildren<QObject*>()) {
        child->removeEventFilter(this);
        child->disconnect(this);
    }
}

// A setting of the ListIndex form keeps an item's position and not its text, so reordering the
// items of a box bound that way would change what a saved choice means.
void MainDialog::FillLists() {
    static_cast<QComboBox*>(Control(kModeList))
        ->addItems({"Find", "Rename", "Convert", "Download"});
    static_cast<QComboBox*>(Control(kSortKeyList))
        ->addItems({"None", "Name", "Size", "Created", "Modified", "Date Taken"});
    static_cast<QComboBox*>(Control(kDimensionList))
        ->addItems({"Dimensions (Exact)", "Dimensions (Max)"});
}

// The list with the Find columns, shown through the model.
void MainDialog::SetUpList() {
    // The columns are installed before the model is made and before its signals are connected,
    // which is why ApplyColumns is called once by hand at the end.
    list_.InstallColumns(ColumnSetFor(JobMode::Find));
    model_ = new ResultModel(list_, this);
    view_->setModel(model_);
    connect(model_, &ResultModel::ColumnsChanged, this, &MainDialog::ApplyColumns);
    connect(model_, &QAbstractItemModel::columnsInserted, this, &MainDialog::ApplyColumns);
    connect(model_, &QAbstractItemModel::modelReset, this, &MainDialog::ApplyColumns);
    // Rows that start at 0 include the first ones put into an empty list; batches appended further
    // down skip the update.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first) {
        if (first == 0)
            UpdateRowsPerPage();
    });
    ApplyColumns();
}

// Null for an unknown id. Many callers here use the result unchecked, so the ids they pass must be
// in ControlDefinitions.
QWidget* MainDialog::Control(int id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

// Null when the control is missing, is a combo box that cannot be edited, or takes no text.
QLineEdit* MainDialog::TextBox(int id) const {
    QWidget* control = Control(id);
    if (auto* box = qobject_cast<QComboBox*>(control))
        return box->lineEdit();
    return qobject_cast<QLineEdit*>(control);
}

void MainDialog::BuildControls() {
    for (const ControlDefinition& definition : ControlDefinitions()) {
        controls_[definition.id] = MakeControl(definition, this);
    }
    for (const ToolTip& tip : ToolTips())
        Control(tip.id)->setToolTip(QString::fromUtf8(tip.text));
    // The cast is unchecked, so the control with the id kResultList must be one that MakeControl
    // built as a list.
    view_ = static_cast<QTreeView*>(Control(kResultList));
    view_->setRootIsDecorated(false);
    // Lets the view take one row's height for all of them, which keeps long lists quick; it holds
    // only while no row is taller than the others.
    view_->setUniformRowHeights(true);
    view_->setItemsExpandable(false);
    view_->setAllColumnsShowFocus(true);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Rows can be dragged out, with copying as the default action, but the view itself takes no
    // drops; those are for the window, which accepts them.
    view_->setDragEnabled(true);
    view_->setDragDropMode(QAbstractItemView::DragOnly);
    view_->setDefaultDropAction(Qt::CopyAction);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setFocusPolicy(Qt::StrongFocus);
    view_->setTextElideMode(Qt::ElideRight);
    view_->header()->setStretchLastSection(false);
    view_->header()->setSectionsMovable(false);
    view_->header()->setSectionsClickable(true);
    view_->header()->setSortIndicatorShown(false);
    view_->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// Walks the same table as CopyControlsToSettings, which is its reverse: a new form needs a case in
// both. The form decides which member pointer of the entry is read and which widget type the
// control is cast to, so the table must agree with ControlDefinitions.
void MainDialog::FillFromSettings() {
    const Settings& settings = app_.settings;
    for (const SettingControl& entry : SettingControls()) {
        QWidget* control = Control(entry.id);
        switch (entry.form) {
        case SettingForm::Text:
            static_cast<QLineEdit*>(control)->setText(QString::fromStdString(settings.*entry.text));
            break;
        case SettingForm::Number:
            static_cast<QLineEdit*>(control)->setText(QString::number(settings.*entry.number));
            break;
        case SettingForm::Check:
            static_cast<QCheckBox*>(control)->setChecked(settings.*entry.number != 0);
            break;
        case SettingForm::ListIndex: {
            auto* box = static_cast<QComboBox*>(control);
            const int index = settings.*entry.number;
            // An index outside the list selects nothing: with four items 3 is taken, while 4
            // becomes -1. Left so, CopyControlsToSettings writes -1 back.
            box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
            break;
        }
        }
    }
    // The test run is state of the session and not a setting, so it is filled apart from the
    // table.
    static_cast<QCheckBox*>(Control(kTestRun))->setChecked(app_.testRun != 0);
    ShowModeFolder(SelectedMode());
}

// The window opens in Find: what only the other modes show starts hidden.
void MainDialog::HideOptionControls() {
    // Controls are only hidden here, none is shown; those without an entry in the table are left
    // alone.
    for (const ModeVisibility& entry : ModeVisibilities()) {
        if (!entry.shown[static_cast<int>(JobMode::Find)])
            Control(entry.id)->hide();
    }
}

void MainDialog::CopyControlsToSettings() {
    Settings& settings = app_.settings;
    for (const SettingControl& entry : SettingControls()) {
        QWidget* control = Control(entry.id);
        switch (entry.form) {
        case SettingForm::Text:
            settings.*entry.text = static_cast<QLineEdit*>(control)->text().toStdString();
            break;
        case SettingForm::Number:
            // The text passes through LeadingInteger, so the number kept can differ from what the
            // box shows.
            settings.*entry.number =
                LeadingInteger(static_cast<QLineEdit*>(control)->text().toStdString());
            break;
        case SettingForm::Check:
            // Any value but 0 ticks the box, and a ticked box is written as 1, so a 2 read from
            // the settings comes back as 1.
            settings.*entry.number = static_cast<QCheckBox*>(control)->isChecked() ? 1 : 0;
            break;
        case SettingForm::ListIndex:
            settings.*entry.number = static_cast<QComboBox*>(control)->currentIndex();
            break;
        }
    }
    // While chosen files are the source, the box does not hold a folder to keep, so the saved one
    // stays. Otherwise the text goes to the setting of folderMode_, the mode whose folder the box
    // holds, which need not be the mode selected at that moment.
    if (!ChosenIsSource())
        settings.*FolderSettingOf(folderMode_) = TextBox(kFolder)->text().toStdString();
}

void MainDialog::keyPressEvent(QKeyEvent* event) {
    // Escape stops a running job, as the action button's Stop does, and nothing else: the
    // window closes only through its close box.
    if (event->key() == Qt::Key_Escape) {
        // Without a running job Escape is still accepted, so it does not travel on to a parent
        // widget.
        if (worker_.Running())
            StopJob();
        event->accept();
        return;
    }
    // Enter that no control took presses the action button, as a dialog's default button.
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    // Enter on the number pad carries the keypad modifier and still counts as plain; Ctrl+Enter
    // does not and goes to the base class.
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        auto* action = static_cast<QPushButton*>(Control(kAction));
        // A hidden or disabled action button is not pressed, but the key is used up all the same.
        if (action->isVisible() && action->isEnabled())
            action->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace sorvane::ui
