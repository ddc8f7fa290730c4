-- Neovim's own LSP client (0.7's vim.lsp.start_client) against proptext lsp, headless: opens
-- a memo file and reads its diagnostics, its symbols, a completion and a formatting.
-- Run: PROPTEXT=... FILE=... RESULT=... nvim --headless --clean -c "luafile neovim_client.lua"
local proptext, file, result = os.getenv("PROPTEXT"), os.getenv("FILE"), os.getenv("RESULT")
local faults = {}
local function expect(ok, what)
  if not ok then table.insert(faults, what) end
end
local function finish()
  local out = io.open(result, "w")
  out:write(#faults == 0 and "ok\n" or table.concat(faults, "\n") .. "\n")
  out:close()
  vim.cmd(#faults == 0 and "qa!" or "cquit 1")
end

local ok, err = pcall(function()
  vim.cmd("edit " .. vim.fn.fnameescape(file))
  local buffer = vim.api.nvim_get_current_buf()
  local id = vim.lsp.start_client({cmd = {proptext, "lsp"}, name = "proptext",
                                   root_dir = vim.fn.fnamemodify(file, ":h")})
  expect(id ~= nil, "the client did not start")
  vim.lsp.buf_attach_client(buffer, id)
  local client = vim.lsp.get_client_by_id(id)
  vim.wait(10000, function() return #vim.diagnostic.get(buffer) > 0 end, 20)

  local diagnostics = vim.diagnostic.get(buffer)
  expect(#diagnostics == 1, "diagnostics: " .. vim.inspect(diagnostics))
  if #diagnostics == 1 then
    expect(diagnostics[1].message == "Error reading Memo1.Colr: Property Colr does not exist",
           "diagnostic message: " .. diagnostics[1].message)
    expect(diagnostics[1].lnum == 2 and diagnostics[1].col == 2,
           "diagnostic place: " .. diagnostics[1].lnum .. ":" .. diagnostics[1].col)
  end

  local document = {textDocument = vim.lsp.util.make_text_document_params(buffer)}
  local symbols = client.request_sync("textDocument/documentSymbol", document, 5000, buffer)
  expect(symbols and symbols.result and symbols.result[1].name == "Memo1" and
         #symbols.result[1].children == 3, "symbols: " .. vim.inspect(symbols))

  local completion = client.request_sync("textDocument/completion", {
    textDocument = document.textDocument, position = {line = 3, character = 15}}, 5000, buffer)
  local labels = {}
  for _, item in ipairs(completion and completion.result or {}) do labels[item.label] = true end
  expect(labels.ssBoth and labels.ssNone, "completion: " .. vim.inspect(completion))

  vim.lsp.buf.formatting_sync(nil, 5000)
  local line = vim.api.nvim_buf_get_lines(buffer, 1, 2, false)[1]
  expect(line == "  Left = 8", "formatted line: " .. vim.inspect(line))
end)
if not ok then table.insert(faults, "error: " .. tostring(err)) end
finish()
