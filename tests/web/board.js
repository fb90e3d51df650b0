// The play field read off the page's pixels: where the cells of a level are and which colour each
// shows, and a swap that makes a line of three.
'use strict';

const h = require('./harness.js');

// The field of a difficulty in a client of clientWidth x clientHeight: square cells of
// clientHeight / 10 (Easy, 6 x 7), / 12 (Medium, 8 x 9) or / 16 (Hard, 9 x 14), centred.
function fieldGeometry(difficulty, clientWidth, clientHeight) {
  const sizes = [[6, 7, 10], [8, 9, 12], [9, 14, 16]];
  const [columns, rows, divisor] = sizes[difficulty];
  const cell = Math.floor(clientHeight / divisor);
  const left = Math.trunc(clientWidth / 2) - Math.trunc(cell * columns / 2);
  const top = Math.trunc(clientHeight / 2) - Math.trunc(rows * cell / 2);
  return {columns, rows, cell, left, top,
          centre: (c, r) => [left + c * cell + Math.floor(cell / 2),
                             top + r * cell + Math.floor(cell / 2)]};
}

const EMPTY = 0x000000;  // an empty cell is a black box

// The colour at the middle of every cell, column by column, row 0 at the top.
function readBoard(pixels, field, originX = 0, originY = 0) {
  const board = [];
  for (let c = 0; c < field.columns; c++) {
    const column = [];
    for (let r = 0; r < field.rows; r++) {
      const [x, y] = field.centre(c, r);
      column.push(pixels.at(x + originX, y + originY));
    }
    board.push(column);
  }
  return board;
}

function blocks(board) {
  return board.flat().filter((colour) => colour !== EMPTY).length;
}

// Whether cell (c, r) stands in a line of three of its colour.
function inLine(board, c, r) {
  const colour = board[c][r];
  if (colour === EMPTY) return false;
  const at = (x, y) => (board[x] && board[x][y] !== undefined ? board[x][y] : -1);
  const run = (dx, dy) => {
    let n = 1;
    for (let k = 1; at(c + k * dx, r + k * dy) === colour; k++) n++;
    for (let k = 1; at(c - k * dx, r - k * dy) === colour; k++) n++;
    return n;
  };
  return run(1, 0) >= 3 || run(0, 1) >= 3;
}

// A pair (c, c + 1) on row r whose swap makes a line; null when there is none.
function findMatchingSwap(board) {
  const columns = board.length;
  const rows = board[0].length;
  for (let r = rows - 1; r >= 0; r--) {
    for (let c = 0; c + 1 < columns; c++) {
      const a = board[c][r];
      const b = board[c + 1][r];
      if (a === b || a === EMPTY || b === EMPTY) continue;
      const swapped = board.map((column) => column.slice());
      swapped[c][r] = b;
      swapped[c + 1][r] = a;
      if (inLine(swapped, c, r) || inLine(swapped, c + 1, r)) return {c, r};
    }
  }
  return null;
}

// The canvas once the board has stayed the same for a second (the blocks have fallen, the lines
// are gone), with the board it shows.
async function settled(page, field) {
  let last = null;
  for (let same = 0, i = 0; i < 200; i++) {
    const shot = await h.canvasPixels(page);
    const board = readBoard(shot, field);
    const text = JSON.stringify(board);
    same = text === last ? same + 1 : 0;
    if (same >= 5) return {shot, board};
    last = text;
    await h.sleep(200);
  }
  throw new Error('the board never settled');
}

// The game's rules on a board of colours (columns of rows, EMPTY for none): a swap, then blocks
// fall one row a step and lines of three go, horizontal ones first, each scan removing three
// cells from a run's start, until nothing falls and no line is left.
function settle(board) {
  const columns = board.length;
  const rows = board[0].length;
  for (;;) {
    for (let moved = true; moved;) {
      moved = false;
      for (let r = rows - 1; r >= 1; r--) {
        for (let c = 0; c < columns; c++) {
          if (board[c][r] === EMPTY && board[c][r - 1] !== EMPTY) {
            board[c][r] = board[c][r - 1];
            board[c][r - 1] = EMPTY;
            moved = true;
          }
        }
      }
    }
    let found = false;
    for (let c = 0; c + 2 < columns; c++) {
      for (let r = 0; r < rows; r++) {
        const k = board[c][r];
        if (k !== EMPTY && board[c + 1][r] === k && board[c + 2][r] === k) {
          board[c][r] = board[c + 1][r] = board[c + 2][r] = EMPTY;
          found = true;
        }
      }
    }
    for (let c = 0; c < columns; c++) {
      for (let r = 0; r + 2 < rows; r++) {
        const k = board[c][r];
        if (k !== EMPTY && board[c][r + 1] === k && board[c][r + 2] === k) {
          board[c][r] = board[c][r + 1] = board[c][r + 2] = EMPTY;
          found = true;
        }
      }
    }
    if (!found) return board;
  }
}

function afterSwap(board, c, r) {
  const next = board.map((column) => column.slice());
  [next[c][r], next[c + 1][r]] = [next[c + 1][r], next[c][r]];
  return settle(next);
}

// The swaps (c, r) that clear the board, found by a search of at most `budget` boards; null when
// none was found.
function solve(board, budget = 300000) {
  const seen = new Set();
  let visited = 0;
  const search = (b) => {
    if (blocks(b) === 0) return [];
    const key = b.map((column) => column.join(',')).join(';');
    if (seen.has(key) || ++visited > budget) return null;
    seen.add(key);
    // Every colour must go in threes.
    const counts = new Map();
    for (const colour of b.flat()) {
      if (colour !== EMPTY) counts.set(colour, (counts.get(colour) || 0) + 1);
    }
    for (const n of counts.values()) if (n % 3 !== 0) return null;
    const moves = [];
    for (let r = b[0].length - 1; r >= 0; r--) {
      for (let c = 0; c + 1 < b.length; c++) {
        if (b[c][r] !== b[c + 1][r]) {
          const next = afterSwap(b, c, r);
          moves.push({c, r, next, left: blocks(next)});
        }
      }
    }
    moves.sort((a, m) => a.left - m.left);
    for (const move of moves) {
      if (move.left === blocks(b)) continue;  // a swap that removes nothing
      const rest = search(move.next);
      if (rest) return [{c: move.c, r: move.r}, ...rest];
    }
    return null;
  };
  return search(board);
}

module.exports = {fieldGeometry, readBoard, blocks, findMatchingSwap, settled, settle, afterSwap,
                  solve, EMPTY};
