// The panes of the history K-line chart: CTechAnalysisKLine, the price pane (candles, high and
// low markers, the last-price line and an optional moving-average or Bollinger overlay),
// CTechAnalysisSelf, a pane that computes any indicator formula through the formula engine, and
// CTechCreator, the holder that makes the right pane for an indicator name.
#pragma once
#include <string>

#include "techpane.h"

class CTechAnalysisSelf : public CTechAnalysisBasePic {
public:
    // The engine computes over at most this many bars (its bar count is 16 bits).
    static constexpr int kMaxCalcBars = 32767;

    explicit CTechAnalysisSelf(const std::string& formula);
    ~CTechAnalysisSelf() override;

    int SetPaneData(const SPaneData& data) override;
    using CTechAnalysisBasePic::SetPaneData;
    void Calc() override;
    virtual std::string GetFormulaName() const { return m_formula; }

private:
    // What a computation's series follow from: the bars read and the formula's definition.
    struct SCalcInputs {
        const SHistoryUnit* bars;
        int start, count, barCount;
        uint64_t barsRevision, indicatorRevision;
        bool operator==(const SCalcInputs& o) const {
            return bars == o.bars && start == o.start && count == o.count && barCount == o.barCount &&
                   barsRevision == o.barsRevision && indicatorRevision == o.indicatorRevision;
        }
    };
    void ReadOutputs();
    char m_formula[256];
    SCalcInputs m_computed = {};
    bool m_haveComputed = false;
};

class CTechAnalysisKLine : public CTechAnalysisBasePic {
public:
    CTechAnalysisKLine() {}
    ~CTechAnalysisKLine() override;

    // Takes ownership of the overlay.
    void SetOverlay(CTechAnalysisSelf* overlay) { delete m_overlay; m_overlay = overlay; }
    CTechAnalysisSelf* Overlay() const { return m_overlay; }

    int SetPaneData(const SPaneData& data) override;
    using CTechAnalysisBasePic::SetPaneData;
    void SetBarsRevision(uint64_t revision) override;
    int HitTest(int x, int y) override;
    void SetRect(int left, int top, int right, int bottom) override;
    int OnMouseMove(int x, int y) override;
    void SetData(int* xPositions, int count) override;
    void SetCursorIndex(int index) override;
    int OnDraw() override;
    void ZoomVertical(bool out) override;
    int Reset() override;
    void SetCaption(const std::string& text, int period) override;
    int GetMaxParameter() const override { return m_overlay ? m_overlay->GetMaxParameter() : 0; }
    int OnMouseLeave(int x, int y) override;
    int SelectSeriesAt(int x, int y) override;
    int HitTitle(int x, int y) override;
    void ComputeSeriesY() override {}
    void ComputeRange() override;
    void DrawTitle() override;

    std::string m_caption;
    int m_highIndex = -1, m_lowIndex = -1;
    float m_lastClose = 0;
    int m_drag = 0;
    RECT m_dragRect = {0, 0, 0, 0};
    int m_period = 101;

private:
    void DrawExtreme(int index, bool high);
    void DrawLastPrice();
    CTechAnalysisSelf* m_overlay = nullptr;
};

class CTechCreator {
public:
    CTechCreator() {}
    ~CTechCreator() { delete m_pane; }

    int SetPaneData(const SPaneData& data) { if (m_pane) m_pane->SetPaneData(data); return 1; }
    void SetBarsRevision(uint64_t revision) { if (m_pane) m_pane->SetBarsRevision(revision); }
    int Draw(IChartCanvas* dc) { if (m_pane) m_pane->Draw(dc); return 1; }
    void SetRect(int l, int t, int r, int b) { if (m_pane) m_pane->SetRect(l, t, r, b); }
    void SetIndicator(const std::string& name);
    const std::string& GetName() const { return m_name; }
    CTechAnalysisBasePic* Pane() const { return m_pane; }

private:
    CTechCreator(const CTechCreator&) = delete;
    CTechCreator& operator=(const CTechCreator&) = delete;
    CTechAnalysisBasePic* m_pane = nullptr;
    std::string m_name;
};
