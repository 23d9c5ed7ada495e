// What the client asks of the server, recorded through its real send path: connection 0 of the
// connection object is put on a loopback link whose far end reads everything the client sends
// and cuts it into messages with the net layer's own frame reader, as the server would. A
// request is recorded once the game-control object has built it and the connection object has
// framed, armoured and sent it; one that never leaves (no connection, a link that was closed)
// is not, and neither is the connect text, which is no request.
//
// The far end reads on a thread of its own, so the recorded messages are taken in when a test
// looks: RecordedList<T> is the fixtures' list of recorded requests, used like a vector, which
// first takes in what the client has sent since (SyncRecordedRequests).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "net/GameFrame.h"
#include "net/GameNet.h"
#include "net/MsgHeader.h"

class CLoopbackPeer;

namespace netrec {

// One request as the client sent it: its header and its body.
using RequestObserver = std::function<void(const MsgHeader& header, const void* body, std::size_t length)>;

// A connection object whose connection 0 can be linked to a loopback peer that records it. The
// rest of it is the program's own: a test may still point connection 0 at a server, which ends
// the recording.
class CRecordingNet : public CGameNet {
 public:
  // Socket notifications of a connect go to `window` (none: the link needs none).
  explicit CRecordingNet(HWND window = nullptr);
  ~CRecordingNet() override;

  // Puts connection 0 on a fresh loopback link; from here every request the client sends on it
  // goes to the observer (when a test looks). False, with a test failure, when no link was made.
  bool Record(RequestObserver observer);
  // Hands the observer every request that the client has sent on the link since the last call.
  void Sync();

 private:
  class CSink : public ::IFrameSink {
   public:
    explicit CSink(CRecordingNet& net) : net_(net) {}
    void OnFrame(int kind, unsigned char* message, std::size_t length, char sequence) override;

   private:
    CRecordingNet& net_;
  };

  std::unique_ptr<CLoopbackPeer> peer_;
  SOCKET link_ = 0;
  DWORD sentBeforeLink_ = 0;
  CFrameReader reader_{true};
  CSink sink_{*this};
  RequestObserver observer_;
};

// The game's connection object (g_pGameNet) while it lives: a recording one, its connection 0
// recorded into the observer. The object it replaced comes back at its end.
class CRecordedLink {
 public:
  explicit CRecordedLink(RequestObserver observer);
  ~CRecordedLink();
  CRecordedLink(const CRecordedLink&) = delete;
  CRecordedLink& operator=(const CRecordedLink&) = delete;

  CRecordingNet& Net() { return net_; }

 private:
  CRecordingNet net_;
  CGameNet* previous_;
};

// Takes in what every recording connection object has sent since the last call. Called again
// from an observer, it does nothing.
void SyncRecordedRequests();

// A fixture's list of recorded requests: a vector that takes in what the client has sent before
// it is read or changed.
template <typename T>
class RecordedList {
 public:
  using value_type = T;
  using size_type = typename std::vector<T>::size_type;
  using reference = T&;
  using const_reference = const T&;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;
  using reverse_iterator = typename std::vector<T>::reverse_iterator;
  using const_reverse_iterator = typename std::vector<T>::const_reverse_iterator;

  RecordedList() = default;
  RecordedList(const RecordedList& other) : items_(other.Items()) {}
  RecordedList& operator=(const RecordedList& other) { return *this = other.Items(); }
  RecordedList& operator=(std::vector<T> items) {
    Items() = std::move(items);
    return *this;
  }

  size_type size() const { return Items().size(); }
  bool empty() const { return Items().empty(); }
  T& operator[](size_type i) { return Items()[i]; }
  const T& operator[](size_type i) const { return Items()[i]; }
  T& at(size_type i) { return Items().at(i); }
  const T& at(size_type i) const { return Items().at(i); }
  T& front() { return Items().front(); }
  const T& front() const { return Items().front(); }
  T& back() { return Items().back(); }
  const T& back() const { return Items().back(); }
  iterator begin() { return Items().begin(); }
  iterator end() { return Items().end(); }
  const_iterator begin() const { return Items().begin(); }
  const_iterator end() const { return Items().end(); }
  reverse_iterator rbegin() { return Items().rbegin(); }
  reverse_iterator rend() { return Items().rend(); }
  const_reverse_iterator rbegin() const { return Items().rbegin(); }
  const_reverse_iterator rend() const { return Items().rend(); }

  void clear() { Items().clear(); }
  void push_back(T item) { Items().push_back(std::move(item)); }
  template <typename... Args>
  T& emplace_back(Args&&... args) {
    return Items().emplace_back(std::forward<Args>(args)...);
  }
  // Everything recorded so far; the list is empty afterwards.
  std::vector<T> Take() { return std::exchange(Items(), {}); }

  operator const std::vector<T>&() const { return Items(); }
  friend bool operator==(const RecordedList& list, const std::vector<T>& items) { return list.Items() == items; }

 private:
  std::vector<T>& Items() const {
    SyncRecordedRequests();
    return items_;
  }

  mutable std::vector<T> items_;
};

}  // namespace netrec
