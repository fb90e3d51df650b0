namespace kelvane_platform_placeholder {}
