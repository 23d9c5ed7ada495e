// The answer to a recipe query (message 1092, handed over as window event 3079): the item's
// picture and the compose methods the server lists, shown as rich text. A method names the
// skill and its level, up to seven materials, one extra cost and up to five products.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CRichTextViewer;
class CTextContext;
class ITexture;

class CQueryResourceRecvWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CQueryResourceRecvWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kAnswerEvent = 3079;

  // One compose method: fields of a run of bytes, each ended by a separator byte that names
  // its group (0x0B skill, 0x0C materials, 0x0D extra cost, 0x0E products, 0x0F a product that
  // ends the method). The fields alternate between the first and the second text of a pair.
  struct tagComposeMethod {
    static constexpr int kMaterials = 7;
    static constexpr int kProducts = 5;
    struct Pair {
      std::string first;
      std::string second;
    };
    Pair skill;
    std::array<Pair, kMaterials> materials;
    Pair extra;
    std::array<Pair, kProducts> products;
    // The fields read; the method's last byte was its 0x0F (false when the body ended first).
    int fields = 0;
    bool finished = false;

    // Reads one method from at most `length` bytes; answers the bytes taken (its 0x0F
    // included), never more than `length`.
    std::size_t GetMethod(const char* bytes, std::size_t length);
  };

  // Every method of a body, an unfinished last one included.
  static std::vector<tagComposeMethod> ParseComposeMethods(const char* body, std::size_t length);
  // The texts the viewer shows for the methods, in order, with their colour codes.
  static std::vector<std::string> ViewerTexts(const std::vector<tagComposeMethod>& methods);

  CQueryResourceRecvWnd();
  ~CQueryResourceRecvWnd() override;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  void AnalyseComposeMethod(const char* body, std::size_t length);
  void SetViewer();

  const std::vector<tagComposeMethod>& GetMethods() const { return m_methods; }
  int GetPictureNumber() const { return m_nPicture; }
  ITexture* GetPicture() const { return m_pPicture; }
  CTextContext* GetDocument() const { return m_pDocument.get(); }
  CCtrlButtonS* GetQueryButton() const { return m_pQuery; }

 private:
  void InitViewer();
  void CloseViewer();
  // The whole message 1092 (header included).
  void OnAnswer(const char* message, std::size_t length);

  CCtrlButtonS* m_pQuery = nullptr;
  std::vector<tagComposeMethod> m_methods;
  int m_nPicture = 0;
  ITexture* m_pPicture = nullptr;
  std::unique_ptr<CTextContext> m_pDocument;
  CRichTextViewer* m_pViewer = nullptr;
};
