// Replaced by the generated resource table.
namespace kelvane_resources_placeholder {}
