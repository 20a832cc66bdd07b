#pragma once
// The main window: which project is current, and the menu of 19 label buttons in ten
// framed blocks. Its load runs the program's start-up; closing it asks whether to save.
#include "platform/blockshape.h"
#include "store/globals.h"

#include <QLabel>
#include <QLine>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

namespace tv {

class InstanceLock;
class LabelButton;

class StartForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kButtonCount = 19;
    static constexpr int kBlockCount = 10;
    static constexpr int kRuleCount = 3;

    explicit StartForm(QWidget* parent = nullptr);
    ~StartForm() override;

    // The start-up sequence with the data tree under root (the window's texts take their
    // sizes here too). False for a second instance of the program: the refusal has been
    // shown, nothing was read or written, and the caller ends the program without showing
    // the window.
    bool formLoad(const QString& root);
    bool loaded() const { return loaded_; }

    // A click on menu button index (0 to 18).
    void cmdGdClick(int index);

    // Closing: asks whether to save and writes the window position. False when the
    // window is to stay open.
    bool formUnload();

    // Shows BukkenName in the project label and the file label by its rule ("-" for both
    // while no project is current).
    void showProjectLabels();

    // The controls, for the windows that read them and for tests.
    LabelButton* cmdGd(int index) const { return cmdGd_.at(index); }
    BlockShape* wakuSp(int index) const { return wakuSp_.at(index); }
    QWidget* wakuFrame() const { return wakuFrame_; }
    QLabel* label2() const { return label2_; }
    QLabel* bNameGd() const { return bNameGd_; }
    QLabel* fNameGd() const { return fNameGd_; }
    QLabel* guideGd() const { return guideGd_; }
    QLabel* verGd() const { return verGd_; }
    QLabel* infoGd() const { return infoGd_; }
    // The three horizontal rules (Line1), in window pixels.
    QLine line1(int index) const { return lines_.at(index); }
    Colour lineColour() const;

    // Writes the per-user settings of the window position ("WupApp", "FormPos").
    void writeWindowSettings();

    // Opens a document with the application associated with it; tests replace it.
    static std::function<void(const QString& path)> OpenDocumentHook;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    // Sizes the texts and places what stands by its text's size (the project labels'
    // centres, the version's right edge, the buttons). Once, when the window loads.
    void layoutTexts();
    void dressWindow();
    void setCentredLabel(QLabel* label, int centreX, const QString& text);
    void showInfo();
    void setGuideText(const QString& text);
    void repaintNow();
    // True when the user may go on (No, or Yes with a successful save).
    bool askSaveFirst(bool repaintAfterSave);
    bool loadMainBeforeWindow();
    void itemImport();
    void newProject();
    void openProject();
    void saveProject();
    void saveProjectAs();
    void openManual();
    void trace();
    void calculationSheet();

    std::array<LabelButton*, kButtonCount> cmdGd_{};
    std::array<BlockShape*, kBlockCount> wakuSp_{};
    std::array<QLine, kRuleCount> lines_{};
    QWidget* wakuFrame_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* bNameGd_ = nullptr;
    QLabel* fNameGd_ = nullptr;
    QLabel* guideGd_ = nullptr;
    QLabel* verGd_ = nullptr;
    QLabel* infoGd_ = nullptr;
    bool infoSized_ = false;
    bool textsLaidOut_ = false;
    int bNameCentre_ = 0;
    int fNameCentre_ = 0;
    bool loaded_ = false;
    std::unique_ptr<InstanceLock> instance_;
};

} // namespace tv
