// Shared fixture of the rich-text tests: a renderer that measures pictures from a table and
// records what is drawn, fresh service hooks for every test, and readers that describe a
// paragraph's blocks as text.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Time.h"
#include "ui/richtext/RichTextServices.h"
#include "ui/richtext/TextContext.h"

class RecordingRenderer : public IRichTextRenderer {
 public:
  struct Call {
    std::string what;  // "text", "part", "fill", "picture"
    int x = 0;
    int y = 0;
    std::string text;
    DWORD colour = 0;
    int cut = 0;
    RECT rect{};  // fill rectangle or picture source
    bool hasSource = false;
  };

  // Emoticons are 20 by 20, interface pictures 14 by 14, unless set otherwise.
  std::map<std::pair<int, int>, RichPicture> pictures;
  std::vector<std::pair<int, int>> missing;
  bool loaded = true;
  std::vector<Call> calls;

  bool Find(int package, int number, RichPicture& picture) const {
    for (const auto& m : missing)
      if (m == std::make_pair(package, number)) return false;
    const auto found = pictures.find({package, number});
    if (found != pictures.end()) {
      picture = found->second;
    } else {
      picture = package == 4 ? RichPicture{20, 20, 0, 0} : RichPicture{14, 14, 0, 0};
    }
    return true;
  }
  bool MeasurePicture(int package, int number, RichPicture& picture) override { return Find(package, number, picture); }
  bool GetLoadedPicture(int package, int number, RichPicture& picture) override {
    return loaded && Find(package, number, picture);
  }
  void DrawPicture(int, int number, int x, int y, const RECT* source) override {
    Call call{"picture", x, y, std::to_string(number)};
    if (source) {
      call.rect = *source;
      call.hasSource = true;
    }
    calls.push_back(call);
  }
  void DrawText(int x, int y, const char* text, DWORD colour, int, BYTE, DWORD, BYTE) override {
    calls.push_back({"text", x, y, text, colour});
  }
  void DrawTextPart(int x, int y, const char* text, DWORD colour, int cut, int, BYTE, DWORD, BYTE) override {
    Call call{"part", x, y, text, colour};
    call.cut = cut;
    calls.push_back(call);
  }
  void FillRect(int left, int top, int right, int bottom, DWORD colour) override {
    Call call;
    call.what = "fill";
    call.rect = {left, top, right, bottom};
    call.colour = colour;
    calls.push_back(call);
  }
  std::vector<Call> Of(const std::string& what) const {
    std::vector<Call> out;
    for (const Call& call : calls)
      if (call.what == what) out.push_back(call);
    return out;
  }
};

// A viewer at a fixed screen position that remembers what the document told it.
class RecordingViewer : public IRichTextViewer {
 public:
  POINT pos{100, 50};
  std::vector<std::pair<int, int>> updates;
  void UpdateSize(int docHeight, int removedHeight) override { updates.push_back({docHeight, removedHeight}); }
  POINT GetViewerScreenPos() const override { return pos; }
  void OnDocDestroyed(const CTextContext*) override {}
};

class RichTextTest : public ::testing::Test {
 protected:
  // The engine is tested alone: no higher floor answers its hooks while a test runs, and the
  // program's own wiring is put back afterwards.
  void SetUp() override {
    savedRich_ = RichServices();
    savedChat_ = ChatAnswers();
    RichServices() = RichTextHooks{};
    ChatAnswers() = ChatAnswerHooks{};
    SetRichRenderer(&renderer);
    CSimpleBuilder2::s_bAllowExtCodes = false;
  }
  void TearDown() override {
    RichServices() = savedRich_;
    ChatAnswers() = savedChat_;
    SetRichRenderer(nullptr);
    CSimpleBuilder2::s_bAllowExtCodes = false;
    platform::SetTickSource(nullptr);
  }
  void SetTick(std::uint64_t tick) {
    tick_ = tick;
    platform::SetTickSource([this] { return tick_; });
  }

  RecordingRenderer renderer;
  std::uint64_t tick_ = 0;
  RichTextHooks savedRich_;
  ChatAnswerHooks savedChat_;
};

// The laid-out text pieces of a paragraph: "x,y,w,h:text".
inline std::vector<std::string> Pieces(const CRichParagraph& paragraph) {
  std::vector<std::string> out;
  for (const auto& block : paragraph.GetChildren()) {
    std::string text;
    if (block->IsKindOf(TAGCLASS(CTextBlock))) {
      const auto& run = static_cast<const CTextBlock&>(*block);
      text = std::string(paragraph.GetText() + run.GetStart(), static_cast<std::size_t>(run.GetEnd() - run.GetStart()));
    } else if (block->IsKindOf(TAGCLASS(CImageBlock))) {
      text = "@" + std::to_string(static_cast<const CImageBlock&>(*block).GetPicture());
    }
    out.push_back(std::to_string(block->GetX()) + "," + std::to_string(block->GetY()) + "," +
                  std::to_string(block->GetWidth()) + "," + std::to_string(block->GetHeight()) + ":" + text);
  }
  return out;
}

// The non-empty source runs of a paragraph: "Class[text]" and "@picture" for pictures,
// "/" for line breaks.
inline std::string Runs(const CRichParagraph& paragraph) {
  std::string out;
  for (const auto& block : paragraph.GetBufBlocks()) {
    if (block->IsKindOf(TAGCLASS(CTextBlock))) {
      const auto& run = static_cast<const CTextBlock&>(*block);
      if (run.GetStart() == run.GetEnd()) continue;
      out += std::string(block->GetDTIName()) + "[" +
             std::string(paragraph.GetText() + run.GetStart(), static_cast<std::size_t>(run.GetEnd() - run.GetStart())) +
             "]";
    } else if (block->IsKindOf(TAGCLASS(CImageBlock))) {
      out += "@" + std::to_string(static_cast<const CImageBlock&>(*block).GetPicture());
    } else if (block->IsKindOf(TAGCLASS(CNewLineMark))) {
      out += "/";
    }
  }
  return out;
}

// The source text runs with content, in order.
inline std::vector<const CTextBlock*> TextRuns(const CRichParagraph& paragraph) {
  std::vector<const CTextBlock*> out;
  for (const auto& block : paragraph.GetBufBlocks()) {
    if (!block->IsKindOf(TAGCLASS(CTextBlock))) continue;
    const auto& run = static_cast<const CTextBlock&>(*block);
    if (run.GetStart() != run.GetEnd()) out.push_back(&run);
  }
  return out;
}
