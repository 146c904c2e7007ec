// A Lua chunk defining probe(s, p, init, repl): every pattern function of the string library
// on one subject and pattern, each result (or error message) written out as text, so that two
// states can be compared line by line.
#pragma once

namespace hvtest {

inline const char* const kLuaPatternProbe = R"(
    local function ser(...)
        local t = {}
        for i = 1, select('#', ...) do
            local v = select(i, ...)
            t[#t + 1] = type(v) .. ':' .. tostring(v)
        end
        return table.concat(t, ',')
    end
    function probe(s, p, init, repl)
        local out = {}
        out[#out + 1] = ser(pcall(string.find, s, p, init))
        out[#out + 1] = ser(pcall(string.find, s, p, init, true))
        out[#out + 1] = ser(pcall(string.match, s, p, init))
        out[#out + 1] = ser(pcall(function()
            local r = {}
            for a, b in string.gmatch(s, p) do
                r[#r + 1] = ser(a, b)
                if #r > 100 then break end
            end
            return table.concat(r, ';')
        end))
        out[#out + 1] = ser(pcall(string.gsub, s, p, repl))
        out[#out + 1] = ser(pcall(string.gsub, s, p, repl, 1))
        out[#out + 1] = ser(pcall(string.gsub, s, p, {a = 'A', ab = false, [''] = 'E'}))
        out[#out + 1] = ser(pcall(string.gsub, s, p, function(...) return ser(...) end))
        out[#out + 1] = ser(pcall(s.find, s, p))
        return table.concat(out, '\n')
    end)";

}  // namespace hvtest
