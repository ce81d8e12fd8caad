// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_dialog.h"

#include "app/version.h"
#include "results/column_sets.h"
#include "settings/settings_codec.h"
#include "ui/controls.h"
#include "ui/setting_controls.h"
#include "ui/ui_resources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeView>

namespace sorvane::ui {
namespace {

// The title's form; %1 is the version.
constexpr const char* kTitleFormat = "Sorvane v%1 - sorvane.org";
constexpr int kStatusPeriodMs = 250;

QWidget* MakeControl(const ControlDefinition& definition, QWidget* parent) {
    const QString label = QString::fromUtf8(definition.label);
    switch (definition.kind) {
    case ControlKind::ComboBox:
        return new QComboBox(parent);
    case ControlKind::Label:
        return new QLabel(label, parent);
    case ControlKind::Edit:
        return new QLineEdit(parent);
    case ControlKind::NumberEdit: {
        auto* edit = new QLineEdit(parent);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
        return edit;
    }
    case ControlKind::Button:
    case ControlKind::DefaultButton: {
        auto* button = new QPushButton(label, parent);
        button->setDefault(definition.kind == ControlKind::DefaultButton);
        return button;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(label, parent);
    case ControlKind::List:
        return new QTreeView(parent);
    }
    return nullptr;
}

} // namespace

MainDialog::MainDialog(AppState& app, ResultList& list, JobWorker& worker, QWidget* parent)
    : QDialog(parent), app_(app), list_(list), worker_(worker) {
    InitUiResources();
    setWindowTitle(QString::fromLatin1(kTitleFormat).arg(QString::fromLatin1(kVersion)));
    setWindowIcon(QIcon(":/icons/sorvane.png"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kWindowWidth, kWindowHeight);
    BuildControls();

    app_.testRun = 1;
    app_.jobState = JobState::Idle;
    statusTimer_.setInterval(kStatusPeriodMs);
    connect(&statusTimer_, &QTimer::timeout, this, &MainDialog::StatusTick);
    statusTimer_.start();

    FillLists();
    SetUpList();

    FillFromSettings();
    for (const int id : {kTestRun, kLowerCase, kUpperCase, kFindReplace, kIncremental, kSortKeyList,
                         kFindText, kReplaceText, kNumberPattern, kWithLabel, kFormattedAsLabel})
        Control(id)->hide();
    MoveOptionControls();
    ConnectHandlers();
    SetUpUndo();
    worker_.SetJobEndNotifier(
        [this] { QMetaObject::invokeMethod(this, &MainDialog::StatusTick, Qt::QueuedConnection); });
}

MainDialog::~MainDialog() {
    worker_.SetJobEndNotifier(nullptr);
}

void MainDialog::FillLists() {
    static_cast<QComboBox*>(Control(kModeList))
        ->addItems({"Find", "Rename", "Convert", "Download"});
    static_cast<QComboBox*>(Control(kSortKeyList))
        ->addItems({"None", "Name", "Size", "Created", "Modified"});
    static_cast<QComboBox*>(Control(kDimensionList))
        ->addItems({"Dimensions (Exact)", "Dimensions (Max)"});
}

// The list in its Find place with the Find columns, shown through the model.
void MainDialog::SetUpList() {
    const ModeLayout& find = ModeLayoutFor(JobMode::Find);
    view_->setGeometry(find.listX, find.listY, find.listWidth, find.listHeight);
    list_.InstallColumns(ColumnSetFor(JobMode::Find));
    model_ = new ResultModel(list_, this);
    view_->setModel(model_);
    connect(model_, &ResultModel::ColumnsChanged, this, &MainDialog::ApplyColumns);
    connect(model_, &QAbstractItemModel::modelReset, this, &MainDialog::ApplyColumns);
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first) {
        if (first == 0)
            UpdateRowsPerPage();
    });
    ApplyColumns();
    UpdateRowsPerPage();
}

QWidget* MainDialog::Control(int id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

void MainDialog::BuildControls() {
    for (const ControlDefinition& definition : ControlDefinitions()) {
        QWidget* control = MakeControl(definition, this);
        control->setGeometry(PixelsX(definition.x), PixelsY(definition.y),
                             PixelsX(definition.width), PixelsY(definition.height));
        controls_[definition.id] = control;
    }
    for (const ToolTip& tip : ToolTips())
        Control(tip.id)->setToolTip(QString::fromUtf8(tip.text));
    view_ = static_cast<QTreeView*>(Control(kResultList));
    view_->setRootIsDecorated(false);
    view_->setUniformRowHeights(true);
    view_->setItemsExpandable(false);
    view_->setAllColumnsShowFocus(true);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setFocusPolicy(Qt::ClickFocus);
    view_->setTextElideMode(Qt::ElideRight);
    view_->header()->setStretchLastSection(false);
    view_->header()->setSectionsMovable(false);
    view_->header()->setSectionsClickable(true);
    view_->header()->setSortIndicatorShown(false);
    view_->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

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
            box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
            break;
        }
        }
    }
    static_cast<QCheckBox*>(Control(kTestRun))->setChecked(app_.testRun != 0);
}

void MainDialog::MoveOptionControls() {
    for (const ControlMove& move : ControlMoves()) {
        QWidget* control = Control(move.id);
        const QRect place = control->geometry();
        control->setGeometry(place.x(), move.top, place.width(), move.bottom - move.top);
        control->hide();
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
            settings.*entry.number =
                LeadingInteger(static_cast<QLineEdit*>(control)->text().toStdString());
            break;
        case SettingForm::Check:
            settings.*entry.number = static_cast<QCheckBox*>(control)->isChecked() ? 1 : 0;
            break;
        case SettingForm::ListIndex:
            settings.*entry.number = static_cast<QComboBox*>(control)->currentIndex();
            break;
        }
    }
}

void MainDialog::keyPressEvent(QKeyEvent* event) {
    // Escape would close the dialog; the window closes only through its close box.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace sorvane::ui
