#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/TForm.h"
#include "ui_Unit3.h"

// A row of the Task 3 table as its picture needs it: the single values.
struct TPlotRow {
    float X;
    float Y;
    float S;
};

// One table: the inputs that made it and its rows, shared with the window
// that keeps the table, so that a million rows are drawn without a copy.
struct TPlottedTable {
    float A = 0, B = 0, H = 0;
    int N = 0;
    std::shared_ptr<const std::vector<TPlotRow>> Rows;
};

// The plot window, over Task 3: the table's Y(x) and S(x) above and
// |Y(x) - S(x)| on a logarithmic axis below; or one row's partial sums,
// |Y(x) - S_k| against k, until single precision or the series stops them.
// Esc closes it; its context menu copies or saves the picture.
class TForm3 : public TForm, public Ui::TForm3 {
public:
    TForm3(TApplication* owner, QWidget* over);

    void ShowTable(const TPlottedTable& table);
    void ShowConvergence(float x, int n);

    void CopyImage();
    void SaveImage(const std::string& path);  // PNG or SVG, by the suffix
    void AskAndSaveImage();

private:
    TPlottedTable table_;  // the rows the charts draw from
};
