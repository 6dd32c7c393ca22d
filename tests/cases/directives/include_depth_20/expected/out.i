



















deep
end
