// The package window style: the classic window (4380, two pages behind tabs) or the new one
// (4360, both packs on one page). The choice is the setting "ClassicPack" of config.ini, read
// at start-up and written back at exit; the style buttons of both windows switch it.
#pragma once

class CPackStyleHelper {
 public:
  static constexpr int kNewWnd = 4360;
  static constexpr int kClassicWnd = 4380;

  // Reads "ClassicPack" (missing or not a number: the new style).
  void Load();
  // Writes the flag back as "%d".
  void Save() const;
  bool IsClassic() const { return m_nClassic != 0; }
  void SetClassic(bool classic) { m_nClassic = classic ? 1 : 0; }
  // Closes the open package window, flips the style and opens the window of the new style.
  void Switch();

 private:
  int m_nClassic = 0;
};

extern CPackStyleHelper g_PackStyleHelper;

// Tells the root window which package window 4360 and 4380 name and how 1336 switches (the
// style itself is read at start-up with the other settings).
void InstallPackStyle();
