/*
 * Lets tools handle typed tables as plain rows by walking a record type's Fields(). SchemaOf hides
 * the record type inside a load function, so a caller goes from FindTable to load() to a
 * LoadedTable without naming it. Building the schemas reads no table file; that waits for load().
 */
#include "game/tables/TableCatalog.h"

#include <type_traits>

#include "game/tables/Models.h"

namespace {

template <class T>
TableRow RowOf(const T& record) {
  TableRow row;
  row.reserve(T::Fields().size());
  for (const TableField<T>& field : T::Fields()) {
    // The accessor returns a view into the table's bytes; the std::string copy lets the row
    // outlive the model.
    if (auto* text = std::get_if<std::string_view (T::*)() const>(&field.member))
      row.emplace_back(std::string((record.*(*text))()));
    else
      std::visit([&](auto member) {
        // visit compiles this body for the accessor alternative too, where record.*member is no
        // value, so that case has to be discarded at compile time.
        if constexpr (!std::is_member_function_pointer_v<decltype(member)>) row.emplace_back(record.*member);
      }, field.member);
  }
  return row;
}

template <class T>
class ModelTable final : public LoadedTable {
 public:
  bool IsLoaded() const override { return model_.IsLoaded(); }
  size_t RecordCount() const override { return model_.GetAllElements().size(); }
  // at() throws std::out_of_range when index is not below RecordCount().
  TableRow Row(size_t index) const override { return RowOf(model_.GetAllElements().at(index)); }
  std::optional<TableRow> RowById(int32_t id) const override {
    const T* record = model_.GetElementById(id);
    if (!record) return std::nullopt;
    return RowOf(*record);
  }

 private:
  TableModel<T> model_;
};

template <class T>
TableSchema SchemaOf() {
  TableSchema schema{T::data_file, {}, [] { return std::unique_ptr<LoadedTable>(new ModelTable<T>()); }};
  for (const TableField<T>& field : T::Fields()) schema.fields.push_back({field.name, field.Type()});
  return schema;
}

}  // namespace

std::span<const TableSchema> AllTables() {
  // Built once and never changed, so pointers returned by FindTable stay valid. A table missing
  // from this list cannot be found by name.
  static const std::vector<TableSchema> tables = {
      SchemaOf<Actor_Item>(),      SchemaOf<ColorGroup_Item>(),          SchemaOf<EndLessLevel_Group>(),
      SchemaOf<EndLessLevel_Item>(), SchemaOf<Enemy_Item>(),             SchemaOf<Language_ComparisonTable>(),
      SchemaOf<Language_Config>(), SchemaOf<Language_Item>(),            SchemaOf<Level_Item>(),
      SchemaOf<Task_Item>(),       SchemaOf<LevelIdea_Item>(),
  };
  return tables;
}

const TableSchema* FindTable(std::string_view name) {
  for (const TableSchema& schema : AllTables())
    if (schema.name == name) return &schema;
  return nullptr;
}
