// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Observers that take themselves off: Subscribe gives an observer's place in
// a list, and the observer hears the list's notices for as long as its
// Subscription lives. A Subscription may outlive its list, and may be
// dropped from inside a notice (its own or another's).

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kronopax {

namespace detail {
struct ObserverPlaces {
  virtual ~ObserverPlaces() = default;
  virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept
      : places_(std::move(other.places_)), id_(std::exchange(other.id_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Cancel();
      places_ = std::move(other.places_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  ~Subscription() { Cancel(); }

  void Cancel() {
    if (const auto places = places_.lock()) places->Remove(id_);
    places_.reset();
    id_ = 0;
  }

 private:
  template <typename... Args>
  friend class ObserverList;
  Subscription(std::weak_ptr<detail::ObserverPlaces> places, uint64_t id)
      : places_(std::move(places)), id_(id) {}

  std::weak_ptr<detail::ObserverPlaces> places_;
  uint64_t id_ = 0;
};

template <typename... Args>
class ObserverList {
 public:
  using Observer = std::function<void(Args...)>;

  Subscription Subscribe(Observer observer) const {
    const uint64_t id = places_->nextId++;
    places_->entries.emplace_back(id, std::make_shared<Observer>(std::move(observer)));
    return Subscription(places_, id);
  }

  // Tells every observer subscribed when the notice starts and still
  // subscribed when its turn comes (an observer may even end the list).
  void Notify(const Args&... args) const {
    const std::shared_ptr<Places> places = places_;
    const auto entries = places->entries;
    for (const auto& [id, observer] : entries) {
      if (places->Has(id)) (*observer)(args...);
    }
  }

 private:
  struct Places final : detail::ObserverPlaces {
    std::vector<std::pair<uint64_t, std::shared_ptr<Observer>>> entries;
    uint64_t nextId = 1;
    bool Has(uint64_t id) const {
      return std::any_of(entries.begin(), entries.end(),
                         [id](const auto& e) { return e.first == id; });
    }
    void Remove(uint64_t id) override {
      std::erase_if(entries, [id](const auto& e) { return e.first == id; });
    }
  };
  std::shared_ptr<Places> places_ = std::make_shared<Places>();
};

}  // namespace kronopax
