/*
 * Turns mouse and key input into figures and keeps an undo history of them. While state is
 * kCreating the new figure lives in currentItem alone, and Finish hands it to items; in kSelected
 * and kKeyPoint currentItem points at a figure that items owns. That difference decides who
 * deletes it. A press picks the state, moves change the figure, and the release records a step
 * after a drag. PushStep copies the whole collection into history, and PreStep and NextStep copy
 * one back.
 */
#include "paintor.h"

#include <climits>

#include "dt_callbacks.h"
#include "tools/icon_tools.h"

namespace {

// Subtracts in 64 bits and saturates, since the difference of two ints can overflow an int.
int DiffSat(int a, int b) {
  long long d = static_cast<long long>(a) - b;
  if (d > INT_MAX) return INT_MAX;
  if (d < INT_MIN) return INT_MIN;
  return static_cast<int>(d);
}

}  // namespace

CPaintor::CPaintor() { LoadDefaults(); }

CPaintor::~CPaintor() {
  // Outside kCreating the figure belongs to items, whose own destructor deletes it; deleting it
  // here too would free it twice.
  if (state == kCreating) delete currentItem;
  currentItem = nullptr;
  DeleteGhost();
  for (size_t i = history.size(); i-- > 0;) DeleteSnapshot(history[i]);
  history.clear();
}

void CPaintor::DeleteSnapshot(tagPaintor* s) {
  if (!s) return;
  delete s->items;
  delete s;
}

void CPaintor::DeleteGhost() {
  delete ghost;
  ghost = nullptr;
}

void CPaintor::ReplaceGhost() {
  DeleteGhost();
  if (!currentItem) return;
  // The ghost is a separate copy taken at the press, so it keeps the figure's old place while the
  // original is dragged.
  ghost = currentItem->Clone();
  if (ghost) {
    ghost->lineColour = ghostColour;
    ghost->handleColour = handleColour;
  }
}

void CPaintor::Finish() {
  // Ownership passes to items here, before the snapshot, so that the recorded step contains the
  // new figure.
  items.Add(currentItem);
  currentItem = nullptr;
  PushStep();
  state = kIdle;
}

int CPaintor::LButtonDown(int x, int y) {
  const DtRect chart = DtKLineRect();
  lastX = x;
  lastY = y;
  if (!DtPtInRect(chart, x, y)) return 0;
  buttonDown = 1;
  int index = -1;
  switch (state) {
    case kIdle: {
      CGraphicItem* hit = items.HitTest(x, y, &index);
      if (!hit) return 0;
      currentItem = hit;
      // The flag goes back to 1 when another figure is picked, the selection is cleared or
      // DropCurrent runs.
      hit->visible = 0;
      selectedIndex = index;
      state = kSelected;
      break;
    }
    case kSelected:
    case kKeyPoint: {
      // A press on the already selected figure keeps it, even when an earlier figure in the list
      // lies under the same point.
      if (!currentItem || !currentItem->HitTest(x, y)) {
        CGraphicItem* hit = items.HitTest(x, y, &index);
        if (!hit) {
          state = kIdle;
          if (currentItem) currentItem->visible = 1;
          selectedIndex = -1;
          keyPointIndex = -1;
          currentItem = nullptr;
          DeleteGhost();
          return 1;
        }
        if (index != selectedIndex || !currentItem) {
          if (currentItem) currentItem->visible = 1;
          currentItem = hit;
          hit->visible = 0;
          selectedIndex = index;
        }
      }
      break;
    }
    case kCreating: {
      if (!currentItem) {
        state = kIdle;
        return 0;
      }
      // The first press places the first point, and a figure that needs just one is finished at
      // once. Later presses fix the point that MouseMove has been dragging along.
      if (currentItem->keyPoints.empty()) {
        currentItem->AddPoint(x, y);
        if (currentItem->Complete()) Finish();
      } else if (pointAdded) {
        pointAdded = 0;
        if (currentItem->Complete()) Finish();
      }
      return 1;
    }
    default:
      return 0;
  }
  // Shared by a fresh selection and a repeated press: a key point under the mouse means that point
  // will be dragged, otherwise the whole figure moves.
  keyPointIndex = currentItem->HitKeyPoint(x, y);
  state = keyPointIndex >= 0 ? kKeyPoint : kSelected;
  ReplaceGhost();
  return 1;
}

int CPaintor::MouseMove(int x, int y) {
  if (!DtPtInRect(DtKLineRect(), x, y)) return 0;
  switch (state) {
    case kSelected:
      if (!buttonDown || !currentItem || (x == lastX && y == lastY)) return 0;
      // Offset takes a step relative to the last position, so lastX and lastY must follow each
      // move. From 10 to 13 and then to 15 the steps are 3 and 2.
      currentItem->Offset(DiffSat(x, lastX), DiffSat(y, lastY));
      lastX = x;
      lastY = y;
      dirty = 1;
      return 1;
    case kKeyPoint:
      if (!currentItem || !buttonDown || (x == lastX && y == lastY)) return 0;
      // MovePoint takes the absolute position, so no running last position is needed here.
      currentItem->MovePoint(x, y, keyPointIndex);
      dirty = 1;
      return 1;
    case kCreating: {
      if (!currentItem) {
        state = kIdle;
        return 0;
      }
      const int n = static_cast<int>(currentItem->keyPoints.size());
      if (n == 0) return 0;
      // The last point is still loose and follows the mouse. Once a press or release has cleared
      // pointAdded, the next move appends another point until keyPointCount is reached.
      if (pointAdded) {
        currentItem->MovePoint(x, y, n - 1);
        return 1;
      }
      if (n < currentItem->keyPointCount) {
        currentItem->AddPoint(x, y);
        pointAdded = 1;
        return 1;
      }
      return 0;
    }
    default:
      return 0;
  }
}

int CPaintor::LButtonUp(int x, int y) {
  const DtRect chart = DtKLineRect();
  lastX = x;
  lastY = y;
  if (!DtPtInRect(chart, x, y)) return 0;
  buttonDown = 0;
  int result = 0;
  switch (state) {
    case kSelected:
    case kKeyPoint:
      if (currentItem) currentItem->Recalc(true);
      // A click without movement leaves dirty at 0 and so adds no undo step.
      if (dirty) PushStep();
      dirty = 0;
      result = 1;
      break;
    case kCreating:
      if (!currentItem) {
        state = kIdle;
      } else if (pointAdded) {
        // A release fixes the loose point just as a press does, so a two-point figure can be drawn
        // by one drag or by two clicks.
        pointAdded = 0;
        if (currentItem->Complete()) Finish();
      }
      break;
    default:
      break;
  }
  DeleteGhost();
  return result;
}

int CPaintor::KeyDown(char key) {
  if (key != 8 && key != 0x2E) return 0;
  if (selectedIndex < 0 || !currentItem || (state != kSelected && state != kKeyPoint)) return 0;
  if (!items.RemoveAt(selectedIndex)) return 0;
  // RemoveAt has already deleted this figure, so the pointer must be cleared without touching it.
  currentItem = nullptr;
  state = kIdle;
  return 1;
}

void CPaintor::DropCurrent() {
  if (currentItem) {
    // An unfinished figure has no other owner and is deleted; a selected one stays in items and is
    // shown again.
    if (state == kCreating) delete currentItem;
    else currentItem->visible = 1;
  }
  currentItem = nullptr;
  state = kIdle;
}

int CPaintor::CreateGraph(int id) {
  if (id == 0) return 0;
  toolId = id;
  DropCurrent();
  // A rubber-band flag left by an abandoned figure would make the next figure's first
  // move drag its first point instead of appending the second.
  pointAdded = 0;
  currentItem = NewGraphic();
  if (!currentItem) return 0;
  state = kCreating;
  return 1;
}

int CPaintor::CreateWith(int id, CGraphicItem* item) {
  DropCurrent();
  pointAdded = 0;
  // The figure in progress has been dropped by now, even when the new item is null.
  if (!item) return 0;
  toolId = id;
  item->SetKLine(&kline);
  item->lineColour = lineColour;
  item->handleColour = handleColour;
  item->penStyle = penStyle;
  item->penWidth = penWidth;
  currentItem = item;
  state = kCreating;
  return 1;
}

int CPaintor::CreateCharIcon(const std::string& text) { return CreateWith(31, new CCharIcon(text)); }

CGraphicItem* CPaintor::NewGraphic() {
  if (toolId == 0) return nullptr;
  CGraphicItem* item = DtMakeTool(toolId);
  if (!item) {
    toolId = 0;
    return nullptr;
  }
  item->SetKLine(&kline);
  // Tools 28 and 29 keep the colours and pen that DtMakeTool gave them.
  if (toolId != 28 && toolId != 29) {
    item->lineColour = lineColour;
    item->handleColour = handleColour;
    item->penStyle = penStyle;
    item->penWidth = penWidth;
  }
  state = kCreating;
  return item;
}

void CPaintor::Draw(IDtCanvas* dc) {
  if (!dc) return;
  CDtDrawPass pass;
  const int n = items.GetSize();
  for (int i = 0; i < n; ++i) {
    // The figures lie scattered over the heap (between the undo history's copies): ask for
    // the next ones' memory while this one draws.
    if (i + 2 < n) __builtin_prefetch(items.GetAt(i + 2));
    if (i + 1 < n) {
      const CGraphicItem* next = items.GetAt(i + 1);
      __builtin_prefetch(next->keyPoints.data());
      __builtin_prefetch(next->screenPoints.data());
    }
    items.GetAt(i)->Render(dc, &kline);
  }
  // The ghost shows just while the button is held, under the selected figure, which is drawn last.
  if (ghost && buttonDown) ghost->Render(dc, &kline);
  if (currentItem) {
    if (buttonDown && (state == kSelected || state == kKeyPoint || state == kCreating))
      currentItem->DrawSelected(dc, &kline);
    else
      currentItem->RenderSelected(dc, &kline);
  }
}

void CPaintor::PushStep() {
  tagPaintor* s = new tagPaintor{lineColour, ghostColour, penStyle, penWidth, state, currentItem,
                                 ghost, selectedIndex, keyPointIndex, toolId, items.Clone()};
  // Drops the steps that were undone: with four steps and historyIndex 1, steps 3 and 2 go and the
  // new one becomes index 2. The cast to int matters for an empty history, where the size minus 1
  // must be -1 and not a huge unsigned number.
  while (static_cast<int>(history.size()) - 1 > historyIndex) {
    DeleteSnapshot(history.back());
    history.pop_back();
  }
  history.push_back(s);
  historyIndex = static_cast<int>(history.size()) - 1;
}

void CPaintor::Restore(int index) {
  tagPaintor* s = history[static_cast<size_t>(index)];
  historyIndex = index;
  // This must precede the reset of state. A selected figure is left to RestoreFrom, which deletes
  // the old contents of items.
  if (state == kCreating) delete currentItem;
  currentItem = nullptr;
  // Clones the snapshot's figures, so the step stays intact and can be restored again.
  items.RestoreFrom(*s->items);
  lineColour = s->lineColour;
  ghostColour = s->ghostColour;
  penStyle = s->penStyle;
  penWidth = s->penWidth;
  toolId = 0;
  selectedIndex = -1;
  keyPointIndex = -1;
  DeleteGhost();
  state = kIdle;
}

void CPaintor::PreStep() {
  // With historyIndex 0 the target is -1 and nothing changes.
  const int target = historyIndex - 1;
  if (history.empty() || target < 0 || target >= static_cast<int>(history.size())) return;
  Restore(target);
}

void CPaintor::NextStep() {
  const int target = historyIndex + 1;
  if (history.empty() || target < 0 || target >= static_cast<int>(history.size())) return;
  Restore(target);
}

int CPaintor::ApplyProperties(const DtDefaults& p, const DtFont* f, bool saveAsDefault) {
  if (!currentItem) return 0;
  currentItem->lineColour = p.lineColour;
  currentItem->handleColour = p.handleColour;
  currentItem->penStyle = p.penStyle;
  currentItem->penWidth = p.penWidth;
  if (f && currentItem->GetName() == "CharIcon") currentItem->font = *f;
  if (saveAsDefault) {
    lineColour = p.lineColour;
    handleColour = p.handleColour;
    penStyle = p.penStyle;
    penWidth = p.penWidth;
    SaveDefaults();
  }
  return 1;
}

namespace {
void ReportOpenFailed() {
  if (DtSettings().report) DtSettings().report(kDtSettingsOpenFailed, kDtSettingsCaption);
}
}  // namespace

void CPaintor::LoadDefaults() {
  if (!DtSettings().path) return;
  DtDefaults d = {lineColour, handleColour, penStyle, penWidth};
  // On failure the members keep the values they had before the call.
  if (!DtReadDefaults(DtSettings().path(), &d)) {
    ReportOpenFailed();
    return;
  }
  lineColour = d.lineColour;
  handleColour = d.handleColour;
  penStyle = d.penStyle;
  penWidth = d.penWidth;
}

void CPaintor::SaveDefaults() {
  if (!DtSettings().path) return;
  if (!DtWriteDefaults(DtSettings().path(), {lineColour, handleColour, penStyle, penWidth})) ReportOpenFailed();
}
