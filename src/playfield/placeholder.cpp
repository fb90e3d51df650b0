namespace kelvane_playfield_placeholder {}
