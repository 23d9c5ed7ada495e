// The furniture catalogue: the series of furniture pieces with their grades and the player's
// card counts (CHomeHelpMgr, "../data/help/furniture"), and the book's contents with the named
// help texts of the house features (CSeriesContentMgr, "../data/help/furniturecontent").
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gamedata/XmlObj.h"

// Declares two trees of records that are filled from XML through CXmlObj, with virtual calls that
// give a record's attribute table and take its child elements and texts. CHomeHelpMgr holds
// series, a series holds pieces and a piece holds grades, all by value, with card figures kept at
// each of these levels. CSeriesContentMgr holds folders of series in the same way, along with
// loose help texts and cards. Both managers keep a side index from a number to a place in their
// tree, and m_owner leads from records below back to the manager.
class CHomeHelpMgr;

class CGradeItemIndex : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  int32_t m_index = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CFurnitureGrade : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  void Clear() override;
  bool InitChildElement(const TiXmlElement* element) override;
  bool InitChildText(const TiXmlText* text) override;

  std::string m_name;
  int32_t m_gradeButtonIndex = 1;
  int32_t m_itemTex = 1;
  int32_t m_itemIndex = 0;
  std::string m_recommend;
  std::vector<int32_t> m_items;
  std::string m_text;
  int32_t m_cardNum = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CFurniture : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  void Clear() override;
  bool InitChildElement(const TiXmlElement* element) override;
  const CFurnitureGrade* GetGrade(int position) const;
  CFurnitureGrade* GetGrade(int position);
  void UpdateCardNum();

  std::string m_name;
  std::string m_description;
  std::vector<CFurnitureGrade> m_grades;
  // Set by the series before the piece is read; Clear keeps them.
  int32_t m_seriesId = -1;
  int32_t m_position = -1;
  CHomeHelpMgr* m_owner = nullptr;
  int32_t m_cardTotal = 0;
  int32_t m_iconNum = 0;
  int32_t m_bestGrade = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CFurnitureSeries : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  void Clear() override;
  bool InitChildElement(const TiXmlElement* element) override;
  bool InitChildText(const TiXmlText* text) override;
  bool HasCard() const { return m_cardTotal > 0; }
  // Four cards are the least that pass: 3 > 3 fails and 4 > 3 holds. The schematic needs eight, so
  // whoever may see it may also see the thumbnail.
  bool CanViewThumbnail() const { return m_cardTotal > 3; }
  bool CanViewSchematic() const { return m_cardTotal > 7; }
  const CFurniture* GetFurniture(int position) const;
  CFurniture* GetFurniture(int position);

  std::string m_name;
  int32_t m_seriesId = 0;
  int32_t m_cardTotal = 0;
  std::string m_text;
  // A piece knows its series by id and not by address, so it stays right when this vector grows
  // and moves it.
  std::vector<CFurniture> m_furniture;
  CHomeHelpMgr* m_owner = nullptr;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CHomeHelpMgr : public CXmlObj {
 public:
  static constexpr const char* kPath = "../data/help/furniture";
  // Where an item stands in the tree. It keeps an id and two positions in place of a pointer,
  // which would go stale when a vector of pieces or grades grows.
  struct ItemPlace {
    int32_t seriesId;
    int32_t piece;
    int32_t grade;
  };

  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;
  bool LoadFile(const char* path);
  CFurnitureSeries* FindSeries(int seriesId);
  CFurnitureSeries* FindSeriesByItemIndex(int itemIndex);
  CFurniture* FindFurnitureByItemIndex(int itemIndex);
  CFurnitureGrade* FindGradeByItemIndex(int itemIndex);
  // After the item index the arguments follow the order of ItemPlace; all four are plain int, so
  // the compiler does not notice two that are swapped.
  void PushItemIndexRecord(int itemIndex, int seriesId, int piece, int grade);
  void SetGradeCardNum(int itemIndex, int count);
  void UpdateTotalCardNum();
  void UpdateCard(const char* body, std::size_t length, bool isNew);
  void ClearCardInfo();
  int32_t GetBookTotal() const { return m_bookTotal; }
  // A map iterates by key, so callers meet the series by rising id and not in the order they were
  // read.
  const std::map<int32_t, CFurnitureSeries>& GetSeries() const { return m_series; }

 private:
  // Map nodes stay put when other series are added, so a pointer to a series lasts until that
  // series is removed or the map is cleared.
  std::map<int32_t, CFurnitureSeries> m_series;
  // Holds one place per item index; an item named in two grades can be found in one of them only.
  std::map<int32_t, ItemPlace> m_items;
  int32_t m_bookTotal = 0;
};

class CSeriesIdInContent : public CXmlObj {
 public:
  static constexpr int kMaxPets = 6;
  // The series pictures are textures PicId + 7100 of the interface package.
  static constexpr int32_t kPictureBase = 7100;
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  void Clear() override;
  void OnCreate() override;
  bool InitChildText(const TiXmlText* text) override;
  int32_t GetSuitablePet(int position) const;
  // The series picture; 0 (none) for a PicId too large to have one.
  int32_t GetPicture() const;

  std::string m_suitablePet;
  int32_t m_seriesId = 0;
  int32_t m_picId = 0;
  std::string m_name;
  std::string m_text;
  // Fixed at kMaxPets slots that start at zero; m_petCount goes with it, since the array's size
  // does not tell how many are in use.
  std::array<int32_t, kMaxPets> m_pets{};
  int32_t m_petCount = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

// Named ahead because a folder points to the manager, while the manager needs the complete folder
// type for its vector.
class CSeriesContentMgr;

class CSeriesFolder : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  void Clear() override;
  bool InitChildElement(const TiXmlElement* element) override;
  const CSeriesIdInContent* GetSeries(int position) const;

  int32_t m_folderId = 0;
  std::string m_name;
  std::vector<CSeriesIdInContent> m_series;
  int32_t m_position = 0;  // set before reading; Clear keeps it
  CSeriesContentMgr* m_owner = nullptr;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CCardHelper : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  void Clear() override;
  bool InitChildText(const TiXmlText* text) override;
  std::string m_name;
  std::string m_surName;
  std::string m_text;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CHomeHelpText : public CXmlObj {
 public:
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  void Clear() override;
  bool InitChildText(const TiXmlText* text) override;
  std::string m_name;
  std::string m_text;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CSeriesContentMgr : public CXmlObj {
 public:
  static constexpr const char* kPath = "../data/help/furniturecontent";
  static constexpr int kCardCount = 18;
  struct Location {
    int32_t folder;
    int32_t position;
  };

  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  void Clear() override;
  bool InitChildElement(const TiXmlElement* element) override;
  bool InitChildText(const TiXmlText* text) override;
  bool LoadFile(const char* path);
  void PushLocationRecord(int seriesId, int folder, int position);
  const CSeriesIdInContent* FindSeriesById(int seriesId) const;
  const CSeriesFolder* GetFolder(int position) const;
  const CHomeHelpText* GetHelpText(int position) const;
  const CCardHelper* GetGradeTab(int position) const;
  const CCardHelper* GetGradeTabPop(int position) const;
  const CCardHelper* GetCard(int index) const;
  // Static, so CHouseMiscMgr::FindDoodadType can turn a function number into a doodad kind without
  // an instance of the book.
  static int GetFunctionDoodadKind(int function);
  static void OpenBook();

  std::string m_name;
  std::string m_more;
  int32_t m_maxPetNum = 0;
  std::string m_text;

 private:
  std::vector<CSeriesFolder> m_folders;
  // Unlike the vectors here, the array has its records from the start, so indexes 0 to 17 name a
  // card, with empty texts, even before a file is read.
  std::array<CCardHelper, kCardCount> m_cards;
  std::map<int32_t, Location> m_locations;
  std::vector<CHomeHelpText> m_helpTexts;
  std::vector<CCardHelper> m_gradeTabs;
  std::vector<CCardHelper> m_gradeTabPops;

  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

extern CHomeHelpMgr g_HomeHelpMgr;
extern CSeriesContentMgr g_SeriesContentMgr;
