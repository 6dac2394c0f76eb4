#pragma once
#include <cstdint>
#include <string>

namespace zorv::store {

// The error of every store operation. display() is the text the user sees.
class StoreError {
  public:
    enum class Kind {
        Sqlite,          // the database library's message
        Json,            // a JSON writing or reading message
        Io,              // the system's message
        NotFound,        // project id
        NotProjectFile,  // text
        NewerDatabase,   // schema version found
        Other,           // a finished message text
    };

    static StoreError sqlite(std::string message) { return {Kind::Sqlite, std::move(message), 0}; }
    static StoreError json(std::string message) { return {Kind::Json, std::move(message), 0}; }
    static StoreError io(std::string message) { return {Kind::Io, std::move(message), 0}; }
    static StoreError not_found(std::int64_t id) { return {Kind::NotFound, {}, id}; }
    static StoreError not_project_file(std::string text) {
        return {Kind::NotProjectFile, std::move(text), 0};
    }
    static StoreError newer_database(std::int64_t version) {
        return {Kind::NewerDatabase, {}, version};
    }
    static StoreError other(std::string text) { return {Kind::Other, std::move(text), 0}; }

    Kind kind() const { return kind_; }
    // The text payload (empty for NotFound and NewerDatabase).
    const std::string& message() const { return message_; }
    // The number payload of NotFound and NewerDatabase.
    std::int64_t number() const { return number_; }

    std::string display() const;

    bool operator==(const StoreError&) const = default;

  private:
    StoreError(Kind kind, std::string message, std::int64_t number)
        : kind_(kind), message_(std::move(message)), number_(number) {}

    Kind kind_;
    std::string message_;
    std::int64_t number_;
};

}  // namespace zorv::store
