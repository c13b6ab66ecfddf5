/*
 * Reads a template reference from JSON, checking its name against the data set being loaded, and
 * writes one as dump text.
 */
#include "engine/data/template_ref.h"

#include "engine/data/json_file.h"
#include "engine/data/load_context.h"
#include "engine/data/templates.h"

namespace eng {

void FieldCodec<TemplateRef>::Read(const nlohmann::json& j, TemplateRef& v, LoadContext& ctx) {
  if (j.is_null()) {
    v = TemplateRef();
    return;
  }
  // The size test refuses extra keys: {"template": "Thug", "x": 1} fails just as {} does. Below
  // this check the code dereferences it, so it relies on Fail not returning.
  const auto it = j.is_object() && j.size() == 1 ? j.find("template") : j.end();
  if (!j.is_object() || it == j.end() || !it->is_string()) {
    ctx.Fail("expected {\"template\": \"Name\"} or null, got " + DescribeJson(j));
  }
  const std::string name = it->get<std::string>();
  if (!Templates::Exists(ctx.Data(), name)) ctx.Fail("no object template named \"" + name + "\"");
  v = TemplateRef(name);
}

void FieldCodec<TemplateRef>::Write(const TemplateRef& v, std::string& out) {
  if (!v) {
    out += "null";
    return;
  }
  out += "template ";
  codec::WriteQuoted(v.name(), out);
}

}  // namespace eng
